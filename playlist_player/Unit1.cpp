#include "Unit1.h"

#include "forms/Published.h"

TForm1* Form1 = nullptr;

QString TForm1::LayoutPath() {
    return QStringLiteral(":/layouts/playlist_player/Unit1.layout");
}

TForm1::TForm1(TComponent* owner) : TForm(owner) {
    Published published;
    published.Field("ListBox1", ListBox1)
        .Field("MainMenu1", MainMenu1)
        .Field("MediaPlayer1", MediaPlayer1)
        .Field("OpenDialog1", OpenDialog1)
        .Field("Plik1", Plik1)
        .Field("DodajDoListy1", DodajDoListy1)
        .Field("Label1", Label1)
        .Field("Image1", Image1)
        .Field("Help1", Help1)
        .Field("Wersja1", Wersja1)
        .Field("Button1", Button1)
        .Field("Button2", Button2)
        .Field("Button3", Button3)
        .Field("Wyjscie1", Wyjscie1)
        .Field("Muzyka1", Muzyka1)
        .Field("RestartUtworu1", RestartUtworu1)
        .Field("Button4", Button4)
        .Field("Test1", Test1)
        .Handler("ListBox1Click", this, &TForm1::ListBox1Click)
        .Handler("DodajDoListy1Click", this, &TForm1::DodajDoListy1Click)
        .Handler("Wersja1Click", this, &TForm1::Wersja1Click)
        .Handler("Button1Click", this, &TForm1::Button1Click)
        .Handler("Button2Click", this, &TForm1::Button2Click)
        .Handler("Wyjscie1Click", this, &TForm1::Wyjscie1Click)
        .Handler("Button4Click", this, &TForm1::Button4Click)
        .Handler("Button3Click", this, &TForm1::Button3Click)
        .Handler("RestartUtworu1Click", this, &TForm1::RestartUtworu1Click);
    LoadLayout(LayoutPath(), published);
}

// The playlist, transport and menu commands are built on top of this window; until then
// these entries do nothing.
void TForm1::ListBox1Click(TObject* /*Sender*/) {}
void TForm1::DodajDoListy1Click(TObject* /*Sender*/) {}
void TForm1::Wersja1Click(TObject* /*Sender*/) {}
void TForm1::Button1Click(TObject* /*Sender*/) {}
void TForm1::Button2Click(TObject* /*Sender*/) {}
void TForm1::Wyjscie1Click(TObject* /*Sender*/) {}
void TForm1::Button4Click(TObject* /*Sender*/) {}
void TForm1::Button3Click(TObject* /*Sender*/) {}
void TForm1::RestartUtworu1Click(TObject* /*Sender*/) {}
