#include "cli/CliCommands.h"
#include "common/AppError.h"

#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>
#include <functional>
#include <map>

namespace {

const char* const usage =
    "usage: vedosys-cli <command> [options]\n"
    "  makedb --catalogue DIR --out FILE [--force] [--encoding utf-8|gb18030]\n"
    "                                                build an encrypted database from DIR/*.csv\n"
    "  update-catalogue --catalogue DIR [--encoding utf-8|gb18030]\n"
    "                                                replace the catalogue of ./vedosys.gdb, keep "
    "the orders\n"
    "  search --kind K --field NAME [--contains] KEYWORD\n"
    "                                                search catalogue K (0..2) of ./vedosys.gdb\n"
    "  export --kind K --out FILE                    write kind K's orders as an .xls file\n"
    "  print  --kind K --pdf FILE                    print kind K's orders to a PDF file\n";

} // namespace

int main(int argc, char* argv[])
{
    // Printing to PDF needs fonts, hence a GUI application; it never opens a window.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        err << usage;
        return 2;
    }
    using Command = std::function<int(const QStringList&, QTextStream&, QTextStream&)>;
    const std::map<QString, Command> commands = {
        {QStringLiteral("makedb"), CliCommands::makedb},
        {QStringLiteral("update-catalogue"), CliCommands::updateCatalogue},
        {QStringLiteral("search"), CliCommands::search},
        {QStringLiteral("export"), CliCommands::exportOrders},
        {QStringLiteral("print"), CliCommands::printOrders},
    };
    const QString name = args.takeFirst();
    const auto it = commands.find(name);
    if (it == commands.end()) {
        err << "vedosys-cli: unknown command '" << name << "'\n" << usage;
        return 2;
    }
    try {
        return it->second(args, out, err);
    } catch (const AppError& e) {
        err << "vedosys-cli: " << e.message() << "\n";
        return 1;
    }
}
