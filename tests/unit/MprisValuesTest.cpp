// The file's address as the desktop's media controls publish it: a URI, so every byte a file
// name may hold that a URI does not is percent-encoded, and it reads back as the same path.
#include "desktop/MprisValues.h"

#include <gtest/gtest.h>

#include <QUrl>

TEST(MprisMetadata, TheAddressIsPercentEncodedAndNamesTheSameFile) {
    struct Case {
        const char* path;  // UTF-8
        const char* url;
    };
    const Case cases[] = {
        {"/music/plain.wav", "file:///music/plain.wav"},
        {"/music/a b.mp3", "file:///music/a%20b.mp3"},
        {"/muzyka/\xc5\xbb\xc3\xb3\xc5\x82w.mid", "file:///muzyka/%C5%BB%C3%B3%C5%82w.mid"},
        {"/music/#1 100%?.wav", "file:///music/%231%20100%25%3F.wav"},
        {"/music/\xe6\x97\xa5\xe6\x9c\xac/x.wav", "file:///music/%E6%97%A5%E6%9C%AC/x.wav"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        MediaState state;
        state.path = QString::fromUtf8(c.path);
        state.title = QStringLiteral("t");
        const QString url = mpris::Metadata(state).value(QStringLiteral("xesam:url")).toString();
        EXPECT_EQ(url.toStdString(), c.url);
        EXPECT_EQ(QUrl(url).toLocalFile(), state.path);
    }
}
