// corvane-pictures: every file its --help names is written as a readable image, the
// application icons at their sizes (the Windows icon file at all of them), and a failure
// is never reported as success.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "pictures.h"

namespace corvane::ui::testing {
namespace {

struct Run {
    int exitCode = -1;
    QString out;
};

Run RunTool(const QStringList& arguments) {
    QProcess tool;
    tool.start(QStringLiteral(CORVANE_PICTURES_PATH), arguments);
    tool.waitForFinished(60000);
    return {tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1,
            QString::fromUtf8(tool.readAllStandardOutput())};
}

// The file names listed by --help, in its order.
QStringList ListedFiles() {
    QStringList files;
    const QRegularExpression entry(QStringLiteral("^  (\\S+\\.(png|ico)) "));
    for (const QString& line : RunTool({QStringLiteral("--help")}).out.split(u'\n')) {
        const QRegularExpressionMatch match = entry.match(line);
        if (match.hasMatch()) files << match.captured(1);
    }
    return files;
}

TEST(PicturesToolTest, WritesEveryListedPictureAsAReadablePng) {
    const QStringList files = ListedFiles();
    // Names others rely on (the web page, the installed icons) stay as they are.
    for (const char* stable :
         {"toolbar-options.png", "toolbar-copy.png", "toolbar-clear.png", "toolbar-build.png",
          "toolbar-help.png", "toolbar-close.png", "picture1.png", "picture2.png", "image1.png",
          "window-icon.png", "corvane-48.png", "corvane-128.png", "corvane-256.png",
          "corvane.ico"}) {
        EXPECT_TRUE(files.contains(QString::fromLatin1(stable))) << stable;
    }
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("made/here"));
    ASSERT_EQ(RunTool({folder}).exitCode, 0);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name).size(), files.size())
        << "nothing written that --help does not name";
    for (const QString& file : files) {
        const QImage image(QDir(folder).filePath(file));
        EXPECT_FALSE(image.isNull()) << file.toStdString();
    }
    for (int size : {48, 128, 256}) {
        const QImage icon(QDir(folder).filePath(QStringLiteral("corvane-%1.png").arg(size)));
        EXPECT_EQ(icon.size(), QSize(size, size));
    }
}

TEST(PicturesToolTest, IconsAloneWithIconsOption) {
    QTemporaryDir root;
    ASSERT_EQ(RunTool({QStringLiteral("--icons"), root.path()}).exitCode, 0);
    EXPECT_EQ(QDir(root.path()).entryList(QDir::Files, QDir::Name),
              (QStringList{"corvane-128.png", "corvane-256.png", "corvane-48.png", "corvane.ico"}));
}

// The Windows icon file holds the application icon at every size Windows asks for, each
// the picture the program draws.
TEST(PicturesToolTest, WindowsIconFileHoldsTheApplicationIconAtEachSize) {
    QTemporaryDir root;
    ASSERT_EQ(RunTool({QStringLiteral("--icons"), root.path()}).exitCode, 0);
    QImageReader reader(QDir(root.path()).filePath(QStringLiteral("corvane.ico")), "ICO");
    QList<int> sizes;
    for (int i = 0; i < reader.imageCount(); ++i) {
        ASSERT_TRUE(reader.jumpToImage(i));
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull()) << i << ": " << reader.errorString().toStdString();
        EXPECT_EQ(image.width(), image.height());
        sizes << image.width();
        EXPECT_EQ(image.convertToFormat(QImage::Format_ARGB32),
                  pictures::ApplicationIcon(image.width())
                      .toImage()
                      .convertToFormat(QImage::Format_ARGB32))
            << image.width();
    }
    EXPECT_EQ(sizes, (QList<int>{16, 20, 24, 32, 40, 48, 64, 256}));
}

TEST(PicturesToolTest, RefusedOrFailedRunsSayNotSuccess) {
    QTemporaryDir root;
    const QString blocker = root.filePath(QStringLiteral("a-file"));
    QFile(blocker).open(QIODevice::WriteOnly);
    const struct {
        const char* what;
        QStringList arguments;
        int exitCode;
    } cases[] = {
        {"no folder", {}, 2},
        {"unknown option", {QStringLiteral("--big"), root.path()}, 2},
        {"two folders", {root.path(), root.path()}, 2},
        {"the folder is a file", {blocker}, 1},
        {"the folder is under a file", {blocker + QStringLiteral("/inside")}, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RunTool(c.arguments).exitCode, c.exitCode) << c.what;
    }
}

TEST(PicturesTest, ApplicationIconIsTheTargetAtEverySize) {
    for (int size : {16, 32, 48, 128, 256}) {
        const QImage icon = pictures::ApplicationIcon(size).toImage();
        ASSERT_EQ(icon.size(), QSize(size, size));
        EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0) << size << ": the corners stay transparent";
        const QRgb centre = icon.pixel(size / 2, size / 2);
        EXPECT_EQ(qAlpha(centre), 255) << size;
        EXPECT_GT(qRed(centre), 150) << size << ": a red bull's-eye";
        EXPECT_LT(qGreen(centre), 80) << size;
    }
}

}  // namespace
}  // namespace corvane::ui::testing
