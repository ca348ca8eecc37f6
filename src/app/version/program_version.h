// The program's version, taken from git at every build (cmake/GitVersion.cmake).
#pragma once

namespace app {

/// "0.1.0" at the release tag v0.1.0, "0.1.0+3.g1a2b3c4" three commits after it,
/// "0.1.0+untagged.g1a2b3c4" before any tag and "0.1.0+nogit" for a build outside git;
/// uncommitted changes add ".dirty". It is a Debian version as it stands.
const char* ProgramVersion();

/// True for a build made outside a git checkout, whose version names no commit.
bool BuiltOutsideGit();

}  // namespace app
