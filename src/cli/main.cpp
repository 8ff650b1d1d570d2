#include "cli/CliRunner.h"
#include "common/CoreDumps.h"

int main(int argc, char* argv[])
{
    // First, before the settings (and the password) are read.
    CoreDumps::disable();
    return CliRunner::run(argc, argv);
}
