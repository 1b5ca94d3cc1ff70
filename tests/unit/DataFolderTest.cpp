// Where a program finds its data: share/tulvex beside its own folder, and nowhere else.
#include "core/DataFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

struct Layout {
    const char* name;
    const char* make;      // a folder to create under the root ("" for none)
    const char* makeFile;  // a plain file to create instead ("" for none)
    bool found;
};

class DataFolderLayout : public testing::TestWithParam<Layout> {};

}  // namespace

TEST_P(DataFolderLayout, IsShareTulvexBesideTheProgramsFolder) {
    const Layout layout = GetParam();
    QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkpath("prefix/bin"));
    if (*layout.make) {
        ASSERT_TRUE(QDir(root.path()).mkpath(layout.make));
    }
    if (*layout.makeFile) {
        QFile file(root.filePath(layout.makeFile));
        ASSERT_TRUE(QDir(root.path()).mkpath(QFileInfo(file).path()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QString found = DataFolderBeside(root.filePath("prefix/bin"));
    if (layout.found) {
        EXPECT_EQ(found, root.filePath("prefix/share/tulvex"));
    } else {
        EXPECT_TRUE(found.isEmpty()) << found.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, DataFolderLayout,
    testing::Values(Layout{"installed", "prefix/share/tulvex", "", true},
                    Layout{"none", "", "", false},
                    Layout{"another_projects_share", "prefix/share/other", "", false},
                    Layout{"inside_bin", "prefix/bin/share/tulvex", "", false},
                    Layout{"a_file_not_a_folder", "", "prefix/share/tulvex", false}),
    [](const testing::TestParamInfo<Layout>& info) { return std::string(info.param.name); });

TEST(DataFolderOfNoProgram, IsEmpty) {
    EXPECT_TRUE(DataFolderBeside(QString()).isEmpty());
}
