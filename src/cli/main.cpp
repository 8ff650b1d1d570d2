#include "cli/CliRunner.h"
#include "common/CoreDumps.h"

#include <csignal>

int main(int argc, char* argv[])
{
    // First, before the settings (and the password) are read.
    CoreDumps::disable();
    // A file size limit fails the write (EFBIG) instead of killing us: the
    // writers report it and remove their temporary file.
    std::signal(SIGXFSZ, SIG_IGN);
    // A reader that went away (a closed pipe) fails the write (EPIPE), which
    // is reported like any other failed write of standard output.
    std::signal(SIGPIPE, SIG_IGN);
    return CliRunner::run(argc, argv);
}
