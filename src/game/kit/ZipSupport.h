// Shared pieces of the archive code: libzip error texts and the one-log failure result.
#pragma once

#include <zip.h>

#include <string>

#include "engine/log/log.h"
#include "game/kit/ZipUtil.h"

namespace game::zip_support {

/// The text of a libzip error code.
inline std::string CodeText(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

/// A failed result carrying `error`, logged once here.
inline ZipResult Fail(ZipResult result, std::string error) {
  engine::Log().error("{}", error);
  result.ok = false;
  result.error = std::move(error);
  return result;
}

}  // namespace game::zip_support
