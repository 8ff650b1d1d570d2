#pragma once

// vedosys-cli's command line: picks the sub-command, creates the lightest
// application object it needs, handles --help, --version and `help COMMAND`,
// and turns errors into messages and exit codes (0 done, 1 failed, 2 usage).
namespace CliRunner {

int run(int& argc, char* argv[]);

} // namespace CliRunner
