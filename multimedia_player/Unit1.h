#pragma once
// The multimedia player's main window.

#include "animate/Animate.h"
#include "controls/MonthCalendar.h"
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

    TOpenDialog* OpenDialog1 = nullptr;
    TMediaPlayer* MediaPlayer1 = nullptr;
    TAnimate* Animate1 = nullptr;
    TMonthCalendar* MonthCalendar1 = nullptr;
    TMainMenu* MainMenu1 = nullptr;
    TMenuItem* Plik1 = nullptr;
    TMenuItem* Pomoc1 = nullptr;
    TMenuItem* Oprogramie1 = nullptr;
    TMenuItem* Otworz1 = nullptr;
    TMenuItem* Wyjscie1 = nullptr;
    TMenuItem* Pomoc2 = nullptr;
    TMenuItem* Oprogramie2 = nullptr;
    TMenuItem* Kopiowaniekilkuplikwlubprzenoszenie1 = nullptr;
    TMenuItem* Usuwanieplikw1 = nullptr;
    TMenuItem* Oprnijkosz1 = nullptr;
    TMenuItem* Znajdkomputer1 = nullptr;
    TMenuItem* Znajdplik1 = nullptr;
    TMenuItem* Znajdkatalog1 = nullptr;
    TMenuItem* Przenie1 = nullptr;
    TMenuItem* Wyjscie2 = nullptr;

    void Otworz1Click(TObject* Sender);
    void Wyjscie1Click(TObject* Sender);
    void Oprogramie2Click(TObject* Sender);
    void Oprogramie1Click(TObject* Sender);
    void Kopiowaniekilkuplikwlubprzenoszenie1Click(TObject* Sender);
    void Usuwanieplikw1Click(TObject* Sender);
    void Znajdkomputer1Click(TObject* Sender);
    void Znajdplik1Click(TObject* Sender);
    void Znajdkatalog1Click(TObject* Sender);
    void Przenie1Click(TObject* Sender);
    void Wyjscie2Click(TObject* Sender);
    void Oprnijkosz1Click(TObject* Sender);

    // The stored layout this window class loads (a Qt resource path).
    static QString LayoutPath();

private:
    void PlayBuiltIn(TCommonAVI clip);
    void PublishMediaControls();

    // The desktop's media keys press the bar's buttons.
    std::unique_ptr<MediaControls> mediaControls_;
};

extern TForm1* Form1;
