#pragma once
// Automatic mnemonics for one menu level.
//
// Captions are taken first to last; each is marked at its first character whose upper-case
// form is a digit or a letter A-Z not yet taken on the level (spaces, punctuation and
// letters with diacritics are passed over). Captions that find nothing stay unmarked on
// that pass; the level is then marked afresh with those captions taken first, once for each
// of them, and the pass that marks the most captions wins (the earliest among equals).

#include <QString>
#include <QStringList>

#include <vector>

// For each caption, the index of its marked character, or -1.
std::vector<int> AutoMnemonics(const QStringList& captions);

// The caption as Qt shows it: '&' before the marked character, literal '&' doubled.
QString WithMnemonic(const QString& caption, int index);
