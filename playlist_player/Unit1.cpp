#include "Unit1.h"

#include "controls/MessageBox.h"
#include "forms/Published.h"

TForm1* Form1 = nullptr;

QString TForm1::LayoutPath() {
    return QStringLiteral(":/layouts/playlist_player/Unit1.layout");
}

TForm1::TForm1(TComponent* owner) : TForm(owner) {
    Published published;
    published.Field("ListBox1", "TListBox", ListBox1)
        .Field("MainMenu1", "TMainMenu", MainMenu1)
        .Field("MediaPlayer1", "TMediaPlayer", MediaPlayer1)
        .Field("OpenDialog1", "TOpenDialog", OpenDialog1)
        .Field("Plik1", "TMenuItem", Plik1)
        .Field("DodajDoListy1", "TMenuItem", DodajDoListy1)
        .Field("Label1", "TLabel", Label1)
        .Field("Image1", "TImage", Image1)
        .Field("Help1", "TMenuItem", Help1)
        .Field("Wersja1", "TMenuItem", Wersja1)
        .Field("Button1", "TButton", Button1)
        .Field("Button2", "TButton", Button2)
        .Field("Button3", "TButton", Button3)
        .Field("Wyjscie1", "TMenuItem", Wyjscie1)
        .Field("Muzyka1", "TMenuItem", Muzyka1)
        .Field("RestartUtworu1", "TMenuItem", RestartUtworu1)
        .Field("Button4", "TButton", Button4)
        .Field("Test1", "TMenuItem", Test1)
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

// Both "Dodaj Utwor" and "Add" use the one dialog, so the second use of either starts
// where the first confirmed.
void TForm1::AddChosenFile() {
    if (!OpenDialog1->Execute()) return;
    ListBox1->Items()->Add(OpenDialog1->FileName());
}

void TForm1::DodajDoListy1Click(TObject* /*Sender*/) {
    AddChosenFile();
}

void TForm1::Button3Click(TObject* /*Sender*/) {
    AddChosenFile();
}

// A pick always opens the entry anew, so picking the entry that plays starts it over.
void TForm1::ListBox1Click(TObject* /*Sender*/) {
    MediaPlayer1->SetFileName(ListBox1->Items()->Strings(ListBox1->ItemIndex()));
    MediaPlayer1->Open();
    MediaPlayer1->Play();
}

void TForm1::Button1Click(TObject* /*Sender*/) {
    MediaPlayer1->Play();
}

// "Pause" is the player's Stop: it halts in place, and "Play" goes on from there.
void TForm1::Button2Click(TObject* /*Sender*/) {
    MediaPlayer1->Stop();
}

void TForm1::Button4Click(TObject* /*Sender*/) {
    MediaPlayer1->Rewind();
}

void TForm1::RestartUtworu1Click(TObject* /*Sender*/) {
    MediaPlayer1->Rewind();
}

// The address points at a domain reserved for examples, so it leads nobody anywhere.
void TForm1::Wersja1Click(TObject* /*Sender*/) {
    ShowOwnerlessMessageBox(QStringLiteral(" http://www.example.com/"), QStringLiteral("Pomoc"),
                            TMsgIcon::None);
}

// The main window's close ends the application; freeing the window closes the device.
void TForm1::Wyjscie1Click(TObject* /*Sender*/) {
    Close();
}
