#pragma once
// The playlist player's main window.

#include "controls/Button.h"
#include "controls/Image.h"
#include "controls/Label.h"
#include "controls/ListBox.h"
#include "controls/OpenDialog.h"
#include "desktop/MediaControls.h"
#include "forms/Form.h"
#include "mediaplayer/MediaPlayer.h"
#include "menus/Menus.h"

#include <memory>

class TForm1 : public TForm {
public:
    explicit TForm1(TComponent* owner);
    QString ClassName() const override { return QStringLiteral("TForm1"); }

    TListBox* ListBox1 = nullptr;
    TMainMenu* MainMenu1 = nullptr;
    TMediaPlayer* MediaPlayer1 = nullptr;
    TOpenDialog* OpenDialog1 = nullptr;
    TMenuItem* Plik1 = nullptr;
    TMenuItem* DodajDoListy1 = nullptr;
    TLabel* Label1 = nullptr;
    TImage* Image1 = nullptr;
    TMenuItem* Help1 = nullptr;
    TMenuItem* Wersja1 = nullptr;
    TButton* Button1 = nullptr;
    TButton* Button2 = nullptr;
    TButton* Button3 = nullptr;
    TMenuItem* Wyjscie1 = nullptr;
    TMenuItem* Muzyka1 = nullptr;
    TMenuItem* RestartUtworu1 = nullptr;
    TButton* Button4 = nullptr;
    TMenuItem* Test1 = nullptr;

    void ListBox1Click(TObject* Sender);
    void DodajDoListy1Click(TObject* Sender);
    void Wersja1Click(TObject* Sender);
    void Button1Click(TObject* Sender);
    void Button2Click(TObject* Sender);
    void Wyjscie1Click(TObject* Sender);
    void Button4Click(TObject* Sender);
    void Button3Click(TObject* Sender);
    void RestartUtworu1Click(TObject* Sender);

    // The stored layout this window class loads (a Qt resource path).
    static QString LayoutPath();

private:
    void AddChosenFile();
    void PublishMediaControls();
    MediaState PlaybackState() const;

    // The desktop's media keys run the transport buttons and move through the list.
    std::unique_ptr<MediaControls> mediaControls_;
};

extern TForm1* Form1;
