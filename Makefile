# Front door of the project: `make run` and `make test` work on a fresh Debian machine.
BUILD      ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS       ?= $(shell nproc)
FUZZ_BUILD ?= build-fuzz
FUZZ_TIME  ?= 600
PREFIX     ?= /usr/local

.PHONY: all deps build run test bench fuzz fuzz-build clean install deb

all: build

deps:
	./scripts/install-deps.sh

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/korimo $(ARGS)

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# Installs the programs, help, desktop entry, icons, metainfo and manual pages under
# PREFIX; DESTDIR, when given, is put in front of every path (for packaging).
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# The Debian package, written into the build folder as korimo_<version>_<arch>.deb.
deb: build
	cd $(BUILD) && cpack -G DEB

bench:
	KORIMO_BENCH_DEPS=1 ./scripts/install-deps.sh
	cmake -S . -B $(BUILD)-bench -DCMAKE_BUILD_TYPE=Release -DKORIMO_BENCH=ON -DKORIMO_TESTS=OFF
	cmake --build $(BUILD)-bench -j $(JOBS)
	./bench/run.sh $(BUILD)-bench

fuzz-build:
	KORIMO_FUZZ_DEPS=1 ./scripts/install-deps.sh
	cmake -S fuzz -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(FUZZ_BUILD) -j $(JOBS)

# Runs each fuzzer for FUZZ_TIME seconds over its kept corpus.
fuzz: fuzz-build
	./fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_TIME)

clean:
	rm -rf $(BUILD) $(BUILD)-bench $(FUZZ_BUILD)
