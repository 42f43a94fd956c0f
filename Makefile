# The two set-up commands: `make run` builds the game and starts it; `make test` builds and runs every test.
BUILD ?= build
ASAN_BUILD ?= build-asan
TSAN_BUILD ?= build-tsan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: deps configure build run test test-asan test-tsan fuzz data station clean

deps:
	./scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/bin/Velmora

test: build
	./scripts/run-tests.sh $(BUILD)

# The whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer.
test-asan: deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DVELMORA_SANITIZE=ON -DVELMORA_BENCHMARKS=OFF -DCMAKE_BUILD_TYPE=Debug
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	./scripts/run-tests.sh $(ASAN_BUILD)

# The audio library's tests under ThreadSanitizer: device update threads against the client's calls.
test-tsan: deps
	cmake -S . -B $(TSAN_BUILD) -G Ninja -DVELMORA_TSAN=ON -DVELMORA_BENCHMARKS=OFF -DCMAKE_BUILD_TYPE=Debug
	cmake --build $(TSAN_BUILD) -j $(JOBS) --target sonvexu_tests
	./scripts/run-tests.sh $(TSAN_BUILD) -R sonvexu

# The libFuzzer targets, built with clang under AddressSanitizer in their own folder, each run
# for FUZZ_SECONDS on its seeds.
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DVELMORA_FUZZ=ON -DVELMORA_TESTS=OFF \
	  -DVELMORA_BENCHMARKS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers
	./scripts/run-fuzzers.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# Redraws the interface art (atlases, title pictures, logos, desktop icons) from tools/art; the
# descriptors are written by the project's own writer. Pictures other generators leave in
# WORLD_ART/<atlas>/ are packed into the atlases they share. Commit the result with the new manifest.
WORLD_ART ?= $(BUILD)/art/world
data: configure
	cmake --build $(BUILD) -j $(JOBS) --target atlas_descriptor
	/usr/bin/python3 tools/art/make_art.py $(BUILD)/tools/atlas_descriptor/atlas_descriptor --extra $(WORLD_ART)

# Renders the station art of the six themes with Blender (tools/art/world/station): station, trees
# and floor atlases in data/, tools/art/world/PLACES.md, and the build-panel pictures in WORLD_ART
# that a following `make data` packs into menu_build. Needs Blender; nothing else does.
station: configure
	cmake --build $(BUILD) -j $(JOBS) --target atlas_descriptor
	/usr/bin/python3 tools/art/world/station/make_station.py $(BUILD)/tools/atlas_descriptor/atlas_descriptor \
	  --world-art $(WORLD_ART)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(TSAN_BUILD) $(FUZZ_BUILD)
