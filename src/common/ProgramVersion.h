#pragma once

#include <QString>

// The version both executables print for --version (the project's version in CMake).
namespace ProgramVersion {

QString text();

} // namespace ProgramVersion
