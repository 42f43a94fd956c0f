# The two set-up commands: `make run` builds the game and starts it; `make test` builds and runs every test.
BUILD ?= build
ASAN_BUILD ?= build-asan
TSAN_BUILD ?= build-tsan
FUZZ_SECONDS ?= 30
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
# The debug information of the builds: full by default; CI, which debugs nothing, takes line tables only
# (-g1: the file and line of every backtrace and sanitizer report, for a fifth less compile time).
DEBUG_INFO ?= -g

.PHONY: deps configure build run test sanitize-configure test-asan test-tsan fuzz data data-sound world clean

deps:
	./scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 $(DEBUG_INFO) -DNDEBUG" \
	  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 $(DEBUG_INFO) -DNDEBUG" $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/bin/Velmora

test: build
	./scripts/run-tests.sh $(BUILD)

# The sanitizer build: clang, AddressSanitizer and UndefinedBehaviorSanitizer, assertions on, at -O1 (the
# sanitizers' own advice; the suite runs twice as fast as at -O0), with the libFuzzer targets beside the
# tests, so that `make test-asan` and `make fuzz` share one build of the tree.
sanitize-configure: deps
	CC=clang CXX=clang++ cmake -S . -B $(ASAN_BUILD) -G Ninja -DVELMORA_SANITIZE=ON -DVELMORA_FUZZ=ON \
	  -DVELMORA_BENCHMARKS=OFF -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_FLAGS_DEBUG="-O1 $(DEBUG_INFO)" \
	  -DCMAKE_CXX_FLAGS_DEBUG="-O1 $(DEBUG_INFO)"

# The whole suite again under the sanitizers.
test-asan: sanitize-configure
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	./scripts/run-tests.sh $(ASAN_BUILD)

# The audio library's tests under ThreadSanitizer: device update threads against the client's calls.
test-tsan: deps
	cmake -S . -B $(TSAN_BUILD) -G Ninja -DVELMORA_TSAN=ON -DVELMORA_BENCHMARKS=OFF -DCMAKE_BUILD_TYPE=Debug \
	  -DCMAKE_C_FLAGS_DEBUG="$(DEBUG_INFO)" -DCMAKE_CXX_FLAGS_DEBUG="$(DEBUG_INFO)"
	cmake --build $(TSAN_BUILD) -j $(JOBS) --target sonvexu_tests
	./scripts/run-tests.sh $(TSAN_BUILD) -R sonvexu

# The libFuzzer targets of the sanitizer build, each run for FUZZ_SECONDS on its seeds and the corpus
# kept from earlier runs (as many at once as there are cores).
fuzz: sanitize-configure
	cmake --build $(ASAN_BUILD) -j $(JOBS) --target fuzzers
	./scripts/run-fuzzers.sh $(ASAN_BUILD) $(FUZZ_SECONDS)

# Regenerates data/sound (effects, the sound table's package, the menu music) from tools/sound with
# the generator packages; neither the build nor the tests need it, and CI never runs it.
data-sound: configure
	./scripts/install-deps.sh --data
	cmake --build $(BUILD) --target pack_files
	./tools/sound/make-sound.sh $(BUILD)/tools/package_writer/pack_files

data: data-sound

# Writes the generated data set from its sources in tools/: the interface art (atlases, title
# pictures, logos, desktop icons; the descriptors by the project's own writer; pictures other
# generators leave in WORLD_ART/<atlas>/ are packed into the atlases they share; without renders they
# are recovered from the shipped atlases) and the language tables. Commit the result with the new
# manifest.
WORLD_ART ?= $(BUILD)/art/world
data: configure
	cmake --build $(BUILD) -j $(JOBS) --target atlas_descriptor language_data
	test -d $(WORLD_ART)/menu_build || /usr/bin/python3 tools/art/world_art_from_data.py $(WORLD_ART)
	/usr/bin/python3 tools/art/make_art.py $(BUILD)/tools/atlas_descriptor/atlas_descriptor --extra $(WORLD_ART)

# Renders the world's cars and draws their task icons (needs Blender: install-deps.sh --world-art);
# the renders are kept in the temporary folder and reused while their sources are unchanged. Then
# the station art of the six themes (tools/art/world/station: station, trees and floor atlases,
# PLACES.md). Then the interface art again, which packs the start menu's traffic the cars leave in
# WORLD_ART and the build panel's place icons and pictures the station leaves there.
world: configure
	./scripts/install-deps.sh --world-art
	cmake --build $(BUILD) -j $(JOBS) --target atlas_descriptor
	/usr/bin/python3 tools/art/world/cars/make_cars.py $(BUILD)/tools/atlas_descriptor/atlas_descriptor \
	  --extra $(WORLD_ART)
	/usr/bin/python3 tools/art/world/station/make_station.py $(BUILD)/tools/atlas_descriptor/atlas_descriptor \
	  --world-art $(WORLD_ART)
	/usr/bin/python3 tools/art/make_art.py $(BUILD)/tools/atlas_descriptor/atlas_descriptor --extra $(WORLD_ART)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(TSAN_BUILD)
