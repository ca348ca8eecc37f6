// ALSA's own messages: on a machine without a sound card the library writes eight lines of its
// own to stderr while SDL looks for a device; SDL's error already says it in one.
#pragma once

namespace backend {

/// Gives ALSA (when SDL would load it) a handler that drops its messages. Once per process.
void QuietAlsaMessages();

}  // namespace backend
