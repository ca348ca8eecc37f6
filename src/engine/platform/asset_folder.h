// Where the game's shipped files are: beside the installed program, or in the source tree that a
// build which was never installed came from.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

enum class AssetKind { Levels, Data, Sprites, Sounds, Fonts, Locale };

/// The folder of one kind of shipped file:
/// - installed: PREFIX/share/<program name>/{levels,data,sprites,sounds,fonts}, found from the
///   running program's own place (PREFIX/bin), so that an installed copy runs from any folder and
///   any prefix; the compiled catalogs in PREFIX/share/locale (LANG/LC_MESSAGES/<name>.mo);
/// - otherwise what the build made (the catalogs, the cut fonts) in the build tree's share/, and
///   the source tree's data/levels, data, assets/sprites and assets/sounds (DejaVu: the system's).
/// Empty when neither exists.
std::filesystem::path AssetFolder(AssetKind kind);

/// For a message when AssetFolder is empty: each place it looked and what is there
/// ("/opt/hh/share/horde-highway/levels: is a FIFO, not a folder; /src/data/levels: not found").
std::string AssetFolderSearched(AssetKind kind);

}  // namespace engine
