// kavelo_user_guide: writes "kavelo Documentation EN.pdf" and "... DE.pdf",
// the documents the Help command opens, from the Markdown user guides and
// pictures of the real window, taken offscreen on the demonstration databases.
//
// Usage: kavelo_user_guide PROGRAM_FOLDER GUIDE_FOLDER PICTURE_FOLDER
//   PROGRAM_FOLDER  the built program folder: demo databases, settings; the PDFs go there
//   GUIDE_FOLDER    holds user-guide.en.md and user-guide.de.md
//   PICTURE_FOLDER  the pictures are also kept there as PNG files, to be looked at

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <clocale>
#include <iostream>

#include "common/program_folder.h"
#include "guide_pdf.h"
#include "guide_screenshots.h"

namespace {

struct Guide {
    kavelo::UiLanguage language;
    const char* code;
    const char* title;
    const char* document;
};

constexpr Guide kGuides[] = {
    {kavelo::UiLanguage::English, "en", "Kavelo user guide", "kavelo Documentation EN.pdf"},
    {kavelo::UiLanguage::German, "de", "Kavelo Benutzerhandbuch", "kavelo Documentation DE.pdf"},
};

QString ReadText(const QString& path, QString& error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = "cannot read " + path;
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

// One guide: its pictures (kept as PNG files too) and its PDF in the program folder.
bool WriteGuide(const Guide& guide, const QDir& program, const QDir& sources, const QDir& pictures, QString& error) {
    const QString markdown = ReadText(sources.filePath(QStringLiteral("user-guide.%1.md").arg(guide.code)), error);
    if (!error.isEmpty()) return false;
    // The session writes to its settings (connections used): a copy keeps the delivered file as built.
    QTemporaryDir scratch;
    const QString settings = scratch.filePath(QString::fromUtf8(kavelo::kSettingsFileName.data()));
    if (!QFile::copy(program.filePath(QString::fromUtf8(kavelo::kSettingsFileName.data())), settings)) {
        error = "cannot copy the settings file to " + settings;
        return false;
    }
    const kavelo::guide::Screenshots shots = kavelo::guide::TakeScreenshots(guide.language, settings.toStdString(), error);
    if (shots.empty()) return false;
    const QDir folder(pictures.filePath(guide.code));
    folder.mkpath(QStringLiteral("."));
    for (const auto& [name, image] : shots) image.save(folder.filePath(name));
    return kavelo::guide::WriteGuidePdf(markdown, shots, guide.title, program.filePath(guide.document), error);
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    if (argc != 4) {
        std::cerr << "Usage: kavelo_user_guide PROGRAM_FOLDER GUIDE_FOLDER PICTURE_FOLDER\n";
        return 2;
    }
    const QDir program(QString::fromLocal8Bit(argv[1]));
    kavelo::OverrideProgramFolder(program.absolutePath().toStdString());
    for (const Guide& guide : kGuides) {
        QString error;
        if (!WriteGuide(guide, program, QDir(QString::fromLocal8Bit(argv[2])), QDir(QString::fromLocal8Bit(argv[3])),
                        error)) {
            std::cerr << "kavelo_user_guide (" << guide.code << "): " << error.toStdString() << '\n';
            return 1;
        }
    }
    return 0;
}
