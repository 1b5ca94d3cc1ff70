#pragma once
// A list of text entries, unsorted, with at most one selected. Every entry is ItemHeight
// pixels high; a vertical scroll bar appears when the entries overflow, and an entry longer
// than the list is cut at its right edge (there is no horizontal scrolling). OnClick runs
// each time the user picks an entry, with the mouse or by moving the selection with the
// keyboard; adding entries never runs it.
//
// The entries live in one model that the view only reads, so a list of many thousands of
// entries costs a string each and the view lays out only the rows it shows.

#include "core/Control.h"

#include <QString>

class TListBox : public TControl {
public:
    class TItems {
    public:
        // Appends an entry. Throws EOutOfResources "Unable to insert a line" when the list
        // cannot take it; the list is then as it was.
        void Add(const QString& text);
        int Count() const;
        // Throws EStringListError "List index out of bounds (index)" outside 0 .. Count() - 1.
        QString Strings(int index) const;
        QString operator[](int index) const { return Strings(index); }

    private:
        friend class TListBox;
        explicit TItems(TListBox& owner) : owner_(owner) {}
        TListBox& owner_;
    };

    explicit TListBox(TComponent* owner);

    TItems* Items() { return &items_; }
    const TItems* Items() const { return &items_; }
    // The selected entry's index, -1 when none is selected.
    int ItemIndex() const;
    // Moves the selection one entry down or up and runs OnClick, as an arrow key's move does;
    // with nothing selected, down goes to the first entry. Nothing happens at the ends. For
    // requests from outside the window (the desktop's media keys); callers are inside the
    // dispatch guard.
    void MoveSelection(bool down);
    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int height);

    void Loaded() override;

private:
    class Entries;
    class View;

    Entries* entries_;  // owned by the view
    View* view_;
    TItems items_;
    int itemHeight_ = 13;
};
