#include "app/AppSetup.h"
#include "app/ScreenFont.h"

#include "common/DatabaseFolder.h"
#include "common/ProgramVersion.h"
#include "common/Settings.h"
#include "controls/Prompter.h"
#include "store/DatabaseOpenError.h"
#include "store/EngineError.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QThreadPool>
#include <QTranslator>

namespace AppSetup {

namespace {

// First line of every folder failure, and of those database failures whose own text does not open
// with a more exact cause.
const QString cannotOpenDatabase = QStringLiteral("温馨提示：不能打开数据库文件。");

} // namespace

CommandLine parseCommandLine(const QStringList& args, bool qtOptionsRemoved)
{
    QCommandLineParser parser;
    parser.addOption({{QStringLiteral("h"), QStringLiteral("help")}, QString()});
    parser.addOption({{QStringLiteral("v"), QStringLiteral("version")}, QString()});
    parser.addPositionalArgument(QStringLiteral("folder"), QString());
    CommandLine line;
    // parse() only reports failure, where process() would print the error and end the program
    // itself, leaving the caller no chance to try again.
    if (!parser.parse(args)) {
        // Qt's options are single-dash words; ours are -h, -v and double-dash.
        static const QRegularExpression qtOption(QStringLiteral("^-[A-Za-z]{2,}"));
        // For `vedosys -platform xcb` the parser reads -platform as a bundle of one-letter options
        // and fails on the unknown ones. The pattern then matches, so the first pass answers
        // AfterQt. With qtOptionsRemoved set, the same word is a plain usage error. mid(1) keeps
        // the program name out of the search.
        if (!qtOptionsRemoved && !args.mid(1).filter(qtOption).isEmpty())
            line.what = CommandLine::What::AfterQt;
        else {
            line.what = CommandLine::What::UsageError;
            line.message = parser.errorText();
        }
        return line;
    }
    // Help wins over version, and both win over the folder count, so `-h a b` still answers Help.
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
    // Set before the icon is made, so later calls return at once.
    applied = true;
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/org.vedosys.Vedosys.png")));
}

int narrowPaintThreads()
{
    QThreadPool* pool = QThreadPool::globalInstance();
    const int size = pool->maxThreadCount();
    pool->setMaxThreadCount(qMin(size, 2));
    return size;
}

void restorePaintThreads(int size)
{
    QThreadPool::globalInstance()->setMaxThreadCount(size);
}

void registerFontSubstitutes()
{
    // fontconfig knows no font named 宋体; point it at installed CJK fonts.
    const QStringList song = {QStringLiteral("AR PL UMing CN"),
                              QStringLiteral("Noto Serif CJK SC")};
    // Substitutes are tried in list order when the named family is not installed. Both names of
    // the font need the list, since a lookup by one does not find the other.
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
    // When the file is not found, nothing is installed and Qt's own texts stay in English. The
    // application does not take ownership of the translator, so the caller must keep it alive for
    // as long as the texts are needed.
    if (translator.load(QStringLiteral("qtbase_zh_CN"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&translator);
}

QString settingsFailureText(const SettingsError& error)
{
    const QString file = QDir::toNativeSeparators(error.path());
    QString reason;
    switch (error.reason()) {
    case SettingsError::Reason::NamedFileMissing:
        reason = QStringLiteral("VEDOSYS_CONFIG 指定的设置文件不存在：%1").arg(file);
        break;
    case SettingsError::Reason::Unreadable:
        reason = QStringLiteral("不能读取设置文件：%1").arg(file);
        break;
    case SettingsError::Reason::InvalidValue:
        reason = QStringLiteral("设置文件中有写错的值：%1\n%2").arg(file, error.message());
        break;
    }
    return QStringLiteral("温馨提示：不能读取设置文件。\n") + reason;
}

QString folderFailureText(const DatabaseFolder& folder)
{
    const QString path = QDir::toNativeSeparators(folder.path);
    QString reason;
    // The cases only choose a pattern; the path is filled in once at the end. Text put in by arg()
    // is not scanned again by that call, so a folder name containing %1 comes out unchanged.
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
    // A missing file (or one that cannot be opened at all) gets the one
    // message and the folder where the file belongs; a file that is there but
    // unusable says why and what to do, with the engine's words last.
    const QString where = QDir::toNativeSeparators(folder);
    const QString file =
        QDir::toNativeSeparators(QDir(folder).filePath(QStringLiteral("vedosys.gdb")));
    // The error arrives as a plain std::exception, so its real type is found by casting. An error
    // that is no AppError, or has an empty detail, leaves `detail` empty, and appending it then
    // adds nothing, not even the heading.
    const auto* appError = dynamic_cast<const AppError*>(&error);
    const QString detail = appError && !appError->detail().isEmpty()
                               ? QStringLiteral("\n详细信息：") + appError->detail()
                               : QString();
    if (const auto* open = dynamic_cast<const DatabaseOpenError*>(&error)) {
        switch (open->reason()) {
        case DatabaseOpenError::Reason::InUse:
            return cannotOpenDatabase + QStringLiteral("\n数据库文件正被其他程序使用。");
        case DatabaseOpenError::Reason::NotOurs:
            // The detail is appended after arg() has run. If it were joined to the pattern first,
            // a %1 in the engine's words would be replaced by the file name as well.
            return QStringLiteral(
                       "温馨提示：数据库文件不是本程序的数据库。\n文件：%1\n"
                       "请换上本程序的 vedosys.gdb（或用 vedosys-cli makedb 重新建立）。")
                       .arg(file) +
                   detail;
        case DatabaseOpenError::Reason::Damaged:
            return QStringLiteral("温馨提示：数据库文件已损坏，或设置中的密码与它不符。\n文件：%1\n"
                                  "请用备份替换它，或检查设置文件中的 Database/Password。")
                       .arg(file) +
                   detail;
        case DatabaseOpenError::Reason::EmptyPassword:
            return QStringLiteral("温馨提示：数据库文件已加密，但设置中的密码是空的。\n文件：%1\n"
                                  "请在设置文件中填写 Database/Password。")
                       .arg(file) +
                   detail;
        case DatabaseOpenError::Reason::Other:
            return cannotOpenDatabase + QStringLiteral("\n查找的文件夹：%1").arg(where) + detail;
        // Leaves the switch for the last return, which also serves exceptions of other types. That
        // text names the folder searched and leaves the detail out.
        case DatabaseOpenError::Reason::Missing:
            break;
        }
    } else if (const auto* engine = dynamic_cast<const EngineError*>(&error)) {
        return QStringLiteral("温馨提示：") + engine->shownText() +
               QStringLiteral("\n文件：%1").arg(file) + detail;
    }
    return cannotOpenDatabase + QStringLiteral("\n查找的文件夹：%1").arg(where);
}

void setProductTitle(const QString& title)
{
    Prompter::instance().setProductTitle(title);
}

} // namespace AppSetup
