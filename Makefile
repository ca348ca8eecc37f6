# The two commands of the README, and a few shortcuts on top of the CMake presets.
JOBS ?= $(shell nproc)

.PHONY: play test deps build debug asan asan-test bench format clean

deps:
	bash scripts/install-deps.sh

build: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

# Opens the window when there is a display, otherwise plays headless with the bot.
play: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target horde-highway
	./build/release/src/app/horde-highway play

test: deps
	cmake --preset release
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

format:
	clang-format -i $$(git ls-files '*.h' '*.cpp')

clean:
	rm -rf build
