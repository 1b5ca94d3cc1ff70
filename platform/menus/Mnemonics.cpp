#include "Mnemonics.h"

#include <algorithm>
#include <set>

namespace {

bool IsMnemonicChar(QChar upper) {
    const char16_t u = upper.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z');
}

// Marks the captions in `order`; returns the index per caption (-1: unmarked).
std::vector<int> MarkInOrder(const QStringList& captions, const std::vector<int>& order) {
    std::vector<int> marks(captions.size(), -1);
    std::set<char16_t> taken;
    for (int c : order) {
        const QString& caption = captions[c];
        for (int i = 0; i < caption.size(); ++i) {
            const QChar upper = caption[i].toUpper();
            if (IsMnemonicChar(upper) && taken.insert(upper.unicode()).second) {
                marks[c] = i;
                break;
            }
        }
    }
    return marks;
}

int MarkedCount(const std::vector<int>& marks) {
    return int(std::count_if(marks.begin(), marks.end(), [](int m) { return m >= 0; }));
}

}  // namespace

std::vector<int> AutoMnemonics(const QStringList& captions) {
    std::vector<int> order(captions.size());
    for (int i = 0; i < int(order.size()); ++i) order[i] = i;

    std::vector<int> best = MarkInOrder(captions, order);
    std::vector<int> marks = best;
    const int passes = int(captions.size()) - MarkedCount(best);
    for (int pass = 0; pass < passes; ++pass) {
        // The captions the last pass left unmarked go first, the rest keep their order.
        std::stable_partition(order.begin(), order.end(), [&](int c) { return marks[c] < 0; });
        marks = MarkInOrder(captions, order);
        if (MarkedCount(marks) > MarkedCount(best)) best = marks;
    }
    return best;
}

QString WithMnemonic(const QString& caption, int index) {
    QString out;
    for (int i = 0; i < caption.size(); ++i) {
        if (i == index) out += u'&';
        out += caption[i];
        if (caption[i] == u'&') out += u'&';
    }
    return out;
}
