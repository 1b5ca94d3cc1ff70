#include "Unit1.h"

#include "controls/MessageBox.h"
#include "desktop/PlayerState.h"
#include "forms/Published.h"

#include <QMainWindow>
#include <QPointer>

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
    PublishMediaControls();
}

// Play, Pause and Stop are the buttons of those captions; Next and Previous move through the
// list as the arrow keys do, which plays the entry moved to.
void TForm1::PublishMediaControls() {
    MediaCommands commands;
    commands.play = [this] { Button1Click(Button1); };
    commands.pause = [this] { Button2Click(Button2); };
    commands.playPause = [this] {
        if (PlaybackState().status == MediaState::Status::Playing)
            Button2Click(Button2);
        else
            Button1Click(Button1);
    };
    commands.stop = [this] { Button4Click(Button4); };
    commands.next = [this] { ListBox1->MoveSelection(true); };
    commands.previous = [this] { ListBox1->MoveSelection(false); };
    commands.raise = [this] {
        Window()->showNormal();
        Window()->raise();
        Window()->activateWindow();
    };
    commands.quit = [this] { Wyjscie1Click(this); };
    commands.setVolume = [this](double level) { MediaPlayer1->SetVolume(level); };
    commands.state = [this] { return PlaybackState(); };
    mediaControls_ = std::make_unique<MediaControls>(
        MediaIdentity{QStringLiteral("Zolap"), QStringLiteral("Zolap"),
                      QStringLiteral("org.tulvex.Zolap")},
        std::move(commands));
    MediaPlayer1->SetStateListener([controls = QPointer<MediaControls>(mediaControls_.get())] {
        if (controls) controls->StateChanged();
    });
}

// The buttons act whenever a file is open; the player's own bar is hidden and decides
// nothing here.
MediaState TForm1::PlaybackState() const {
    MediaState state = PlayerState(*MediaPlayer1);
    state.canPlay = state.canPause = MediaPlayer1->DeviceOpen();
    const int index = ListBox1->ItemIndex();
    state.canGoNext = index + 1 < ListBox1->Items()->Count();
    state.canGoPrevious = index > 0;
    return state;
}

// Both "Dodaj Utwor" and "Add" use the one dialog, so the second use of either starts
// where the first confirmed.
void TForm1::AddChosenFile() {
    if (!OpenDialog1->Execute()) return;
    ListBox1->Items()->Add(OpenDialog1->FileName());
    mediaControls_->StateChanged();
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
