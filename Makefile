# The two commands of the README, and a few shortcuts on top of the CMake presets.
JOBS ?= $(shell nproc)
PREFIX ?= $(HOME)/.local

.PHONY: play test deps build debug asan asan-test bench format clean install uninstall \
        web-deps web serve web-test web-audit package web-dist pot

deps:
	bash scripts/install-deps.sh

# The release build is configured once (and again when the presets change); after that the build
# itself re-runs CMake when a CMakeLists.txt changes.
build/release/build.ninja: CMakePresets.json | deps
	cmake --preset release

build: deps build/release/build.ninja
	cmake --build --preset release -j $(JOBS)

# Renews po/horde-highway.pot from the sources and merges it into every po/LANG.po.
pot:
	bash scripts/update-pot.sh

# Opens the window when there is a display, otherwise plays headless with the bot.
play: deps build/release/build.ninja
	cmake --build --preset release -j $(JOBS) --target horde-highway
	./build/release/src/app/horde-highway play

test: deps build/release/build.ninja
	cmake --build --preset release -j $(JOBS)
	ctest --preset release -j $(JOBS)

debug: deps
	cmake --preset debug
	cmake --build --preset debug -j $(JOBS)
	ctest --preset debug -j $(JOBS)

asan-test: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

bench: build
	./build/release/bench/frame_loop_bench

# The game for this user, with its launcher entry and icons (PREFIX=/usr/local, as root, for
# everyone). The program finds its data beside itself, so any prefix works.
install: build
	cmake --install build/release --prefix "$(PREFIX)"

# Removes what the last `make install` put in place.
uninstall:
	bash scripts/uninstall.sh build/release/install_manifest.txt

# The browser build: emscripten, header-only libraries from the host, and the static site in
# build/web/site (index.html, the manifest and icons, the .js, .wasm and .data files).
# Debian's emscripten finds its JS tools through NODE_PATH.
export NODE_PATH ?= /usr/share/nodejs
WEB_PORT ?= 8080

web-deps:
	HORDE_WEB=1 bash scripts/install-deps.sh

web: web-deps
	emcmake cmake --preset web
	cmake --build --preset web -j $(JOBS) --target web_site

# Serves the site on localhost only.
serve: web
	node web/serve.mjs build/web/site $(WEB_PORT)

# The engine and game tests built for WebAssembly under node, then the game in headless Chromium.
web-test: web
	cmake --build --preset web -j $(JOBS) --target web_tests
	ctest --preset web -j $(JOBS)
	cd web && npm ci --no-audit --no-fund && node --test test/

# Lighthouse's mobile audit of the site, three runs: the medians against the goals (a benchmark,
# not a test: the figures move with the machine's load). Fails when a median misses its goal.
web-audit: web
	cd web && npm ci --no-audit --no-fund && node audit.mjs

# The Debian package, build/package/horde-highway_VERSION_ARCH.deb (the version from git describe),
# checked by lintian: an error or a warning fails it.
package:
	HORDE_PACKAGE=1 bash scripts/install-deps.sh
	cmake --preset package
	cmake --build --preset package -j $(JOBS)
	rm -f build/package/horde-highway_*.deb
	cpack --preset package
	lintian --fail-on error,warning build/package/horde-highway_*.deb

# The site that make web builds, as build/horde-highway-web-VERSION.zip with index.html at its root.
web-dist: web
	cmake --build --preset web --target horde_version
	cmake -DSITE=build/web/site -DVERSION_FILE=build/web/version.txt -DOUT_DIR=build -P cmake/WebDist.cmake

format:
	clang-format -i $$(git ls-files '*.h' '*.cpp')

clean:
	rm -rf build
