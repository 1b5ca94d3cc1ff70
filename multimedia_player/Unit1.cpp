#include "Unit1.h"

#include "app/Application.h"
#include "controls/MessageDlg.h"
#include "desktop/PlayerState.h"
#include "forms/Published.h"

#include <QMainWindow>
#include <QPointer>

TForm1* Form1 = nullptr;

QString TForm1::LayoutPath() {
    return QStringLiteral(":/layouts/multimedia_player/Unit1.layout");
}

TForm1::TForm1(TComponent* owner) : TForm(owner) {
    Published published;
    published.Field("OpenDialog1", OpenDialog1)
        .Field("MediaPlayer1", MediaPlayer1)
        .Field("Animate1", Animate1)
        .Field("MonthCalendar1", MonthCalendar1)
        .Field("MainMenu1", MainMenu1)
        .Field("Plik1", Plik1)
        .Field("Pomoc1", Pomoc1)
        .Field("Oprogramie1", Oprogramie1)
        .Field("Otworz1", Otworz1)
        .Field("Wyjscie1", Wyjscie1)
        .Field("Pomoc2", Pomoc2)
        .Field("Oprogramie2", Oprogramie2)
        .Field("Kopiowaniekilkuplikwlubprzenoszenie1", Kopiowaniekilkuplikwlubprzenoszenie1)
        .Field("Usuwanieplikw1", Usuwanieplikw1)
        .Field("Oprnijkosz1", Oprnijkosz1)
        .Field("Znajdkomputer1", Znajdkomputer1)
        .Field("Znajdplik1", Znajdplik1)
        .Field("Znajdkatalog1", Znajdkatalog1)
        .Field("Przenie1", Przenie1)
        .Field("Wyjscie2", Wyjscie2)
        .Handler("Otworz1Click", this, &TForm1::Otworz1Click)
        .Handler("Wyjscie1Click", this, &TForm1::Wyjscie1Click)
        .Handler("Oprogramie2Click", this, &TForm1::Oprogramie2Click)
        .Handler("Oprogramie1Click", this, &TForm1::Oprogramie1Click)
        .Handler("Kopiowaniekilkuplikwlubprzenoszenie1Click", this,
                 &TForm1::Kopiowaniekilkuplikwlubprzenoszenie1Click)
        .Handler("Usuwanieplikw1Click", this, &TForm1::Usuwanieplikw1Click)
        .Handler("Znajdkomputer1Click", this, &TForm1::Znajdkomputer1Click)
        .Handler("Znajdplik1Click", this, &TForm1::Znajdplik1Click)
        .Handler("Znajdkatalog1Click", this, &TForm1::Znajdkatalog1Click)
        .Handler("Przenie1Click", this, &TForm1::Przenie1Click)
        .Handler("Wyjscie2Click", this, &TForm1::Wyjscie2Click)
        .Handler("Oprnijkosz1Click", this, &TForm1::Oprnijkosz1Click);
    LoadLayout(LayoutPath(), published);
    PublishMediaControls();
}

// Each command is a press of the bar's button, so it does nothing while that button is
// disabled, and the enabled set and the notifications follow as after a click. Pause only
// pauses: the bar's Pause button would also resume.
void TForm1::PublishMediaControls() {
    const auto playing = [this] {
        return MediaPlayer1->DeviceOpen() && MediaPlayer1->Mode() == mci::Mode::Playing;
    };
    MediaCommands commands;
    commands.play = [this] { MediaPlayer1->Click(btPlay); };
    commands.pause = [this, playing] {
        if (playing()) MediaPlayer1->Click(btPause);
    };
    commands.playPause = [this, playing] { MediaPlayer1->Click(playing() ? btPause : btPlay); };
    commands.stop = [this] { MediaPlayer1->Click(btStop); };
    commands.next = [this] { MediaPlayer1->Click(btNext); };
    commands.previous = [this] { MediaPlayer1->Click(btPrev); };
    commands.raise = [this] {
        Window()->showNormal();
        Window()->raise();
        Window()->activateWindow();
    };
    commands.quit = [this] { Wyjscie2Click(this); };
    commands.setVolume = [this](double level) { MediaPlayer1->SetVolume(level); };
    commands.state = [this] { return PlayerState(*MediaPlayer1); };
    mediaControls_ = std::make_unique<MediaControls>(
        MediaIdentity{QStringLiteral("TulvexMP"), QStringLiteral("Tulvex Multimedia Player"),
                      QStringLiteral("org.tulvex.TulvexMP")},
        std::move(commands));
    MediaPlayer1->SetStateListener([controls = QPointer<MediaControls>(mediaControls_.get())] {
        if (controls) controls->StateChanged();
    });
}

void TForm1::Otworz1Click(TObject* /*Sender*/) {
    if (!OpenDialog1->Execute()) return;
    MediaPlayer1->SetFileName(OpenDialog1->FileName());
    MediaPlayer1->Open();
}

void TForm1::Wyjscie1Click(TObject* /*Sender*/) {
    MonthCalendar1->SetVisible(true);
}

void TForm1::Oprogramie2Click(TObject* /*Sender*/) {
    MessageDlg(QString(), TMsgDlgType::mtCustom);
    MessageDlg(QString(), TMsgDlgType::mtCustom);
    MessageDlg(QStringLiteral("Wejdź na http://www.tulvex.example/ znajdziesz tam wiecej "
                              "programow zrobionych przeze mnie"),
               TMsgDlgType::mtCustom);
}

// Every built-in animation entry loads its clip into the strip and plays it once through.
void TForm1::PlayBuiltIn(TCommonAVI clip) {
    Animate1->SetCommonAVI(clip);
    Animate1->Play(1, Animate1->FrameCount() & 0xffff, 1);
}

void TForm1::Oprogramie1Click(TObject* /*Sender*/) {
    PlayBuiltIn(aviCopyFile);
}
void TForm1::Kopiowaniekilkuplikwlubprzenoszenie1Click(TObject* /*Sender*/) {
    PlayBuiltIn(aviCopyFiles);
}
void TForm1::Usuwanieplikw1Click(TObject* /*Sender*/) {
    PlayBuiltIn(aviDeleteFile);
}
void TForm1::Znajdkomputer1Click(TObject* /*Sender*/) {
    PlayBuiltIn(aviFindComputer);
}
void TForm1::Znajdplik1Click(TObject* /*Sender*/) {
    PlayBuiltIn(aviFindFile);
}
void TForm1::Znajdkatalog1Click(TObject* /*Sender*/) {
    PlayBuiltIn(aviFindFolder);
}
void TForm1::Przenie1Click(TObject* /*Sender*/) {
    PlayBuiltIn(aviRecycleFile);
}

void TForm1::Wyjscie2Click(TObject* /*Sender*/) {
    Application->Terminate();
}

void TForm1::Oprnijkosz1Click(TObject* /*Sender*/) {
    PlayBuiltIn(aviEmptyRecycle);
}
