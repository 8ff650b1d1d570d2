#include "app/AppSetup.h"
#include "app/ScreenFont.h"

#include "common/DatabaseFolder.h"
#include "common/ProgramVersion.h"
#include "common/Settings.h"
#include "store/DatabaseOpenError.h"
#include "controls/Prompter.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QTranslator>

namespace AppSetup {

namespace {

const QString cannotOpenDatabase = QStringLiteral("温馨提示：不能打开数据库文件。");

} // namespace

CommandLine parseCommandLine(const QStringList& args, bool qtOptionsRemoved)
{
    QCommandLineParser parser;
    parser.addOption({{QStringLiteral("h"), QStringLiteral("help")}, QString()});
    parser.addOption({{QStringLiteral("v"), QStringLiteral("version")}, QString()});
    parser.addPositionalArgument(QStringLiteral("folder"), QString());
    CommandLine line;
    if (!parser.parse(args)) {
        // Qt's options are single-dash words; ours are -h, -v and double-dash.
        static const QRegularExpression qtOption(QStringLiteral("^-[A-Za-z]{2,}"));
        if (!qtOptionsRemoved && !args.mid(1).filter(qtOption).isEmpty())
            line.what = CommandLine::What::AfterQt;
        else {
            line.what = CommandLine::What::UsageError;
            line.message = parser.errorText();
        }
        return line;
    }
    if (parser.isSet(QStringLiteral("help")))
        line.what = CommandLine::What::Help;
    else if (parser.isSet(QStringLiteral("version")))
        line.what = CommandLine::What::Version;
    else if (parser.positionalArguments().size() > 1) {
        line.what = CommandLine::What::UsageError;
        line.message = QStringLiteral("give at most one folder");
    } else
        line.folder = parser.positionalArguments().value(0);
    return line;
}

QString helpText()
{
    return QStringLiteral(
        "Usage: vedosys [options] [FOLDER]\n"
        "\n"
        "报刊订阅系统: browse the periodicals catalogue and build the order list.\n"
        "Opens vedosys.gdb in FOLDER, else in the folder the setting\n"
        "Database/Folder of vedosys.ini names, else in the current directory.\n"
        "\n"
        "Options:\n"
        "  -h, --help     Show this help.\n"
        "  -v, --version  Show the version.\n"
        "\n"
        "Arguments:\n"
        "  FOLDER         The folder holding vedosys.gdb; it must exist.\n");
}

QString versionText()
{
    return QStringLiteral("vedosys %1\n").arg(ProgramVersion::text());
}

void applyWindowIcon()
{
    static bool applied = false;
    if (applied)
        return;
    applied = true;
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/org.vedosys.Vedosys.png")));
}

void registerFontSubstitutes()
{
    // fontconfig knows no font named 宋体; point it at installed CJK fonts.
    const QStringList song = {QStringLiteral("AR PL UMing CN"),
                              QStringLiteral("Noto Serif CJK SC")};
    QFont::insertSubstitutions(QStringLiteral("宋体"), song);
    QFont::insertSubstitutions(QStringLiteral("SimSun"), song);
    QFont::insertSubstitutions(QStringLiteral("Tahoma"), {QStringLiteral("DejaVu Sans")});
}

void applyScreenFont()
{
    // Widgets made without a parent (the tab pages, the order panel) measure
    // their headers and rows in the default font before they join the window;
    // with one font for all, the grids' titles are 宋体 12 pixels like the
    // rest, and the program reads four font files at start instead of seven.
    QApplication::setFont(ScreenFont::song(12));
}

void loadChineseTranslations(QApplication& app, QTranslator& translator)
{
    if (translator.load(QStringLiteral("qtbase_zh_CN"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&translator);
}

QString settingsFailureText(const SettingsError& error)
{
    const QString file = QDir::toNativeSeparators(error.path());
    const QString reason = error.reason() == SettingsError::Reason::NamedFileMissing
                               ? QStringLiteral("VEDOSYS_CONFIG 指定的设置文件不存在：%1").arg(file)
                               : QStringLiteral("不能读取设置文件：%1").arg(file);
    return QStringLiteral("温馨提示：不能读取设置文件。\n") + reason;
}

QString folderFailureText(const DatabaseFolder& folder)
{
    const QString path = QDir::toNativeSeparators(folder.path);
    QString reason;
    switch (folder.problem) {
    case DatabaseFolder::Problem::None:
    case DatabaseFolder::Problem::ArgumentMissing:
        reason = QStringLiteral("文件夹不存在：%1");
        break;
    case DatabaseFolder::Problem::ArgumentNotFolder:
        reason = QStringLiteral("不是文件夹：%1");
        break;
    case DatabaseFolder::Problem::CannotCreate:
        reason = QStringLiteral("不能建立文件夹：%1");
        break;
    }
    return cannotOpenDatabase + QLatin1Char('\n') + reason.arg(path);
}

QString databaseFailureText(const QString& folder, const std::exception& error)
{
    // The reason in detail (damaged, wrong password ...) is not shown; the
    // second line tells where the file belongs, or that it is held elsewhere.
    const auto* open = dynamic_cast<const DatabaseOpenError*>(&error);
    if (open && open->reason() == DatabaseOpenError::Reason::InUse)
        return cannotOpenDatabase + QStringLiteral("\n数据库文件正被其他程序使用。");
    return cannotOpenDatabase +
           QStringLiteral("\n查找的文件夹：%1").arg(QDir::toNativeSeparators(folder));
}

void setProductTitle(const QString& title)
{
    Prompter::instance().setProductTitle(title);
}

} // namespace AppSetup
