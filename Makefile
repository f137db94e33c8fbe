# The front door: `make` builds, `make run` shows the dialogue on an example,
# `make test` runs every test, once more under the sanitizers, and each fuzzer
# for a few seconds; `make fuzz` fuzzes longer, `make bench` measures.
BUILD      ?= build
SAN_BUILD  ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
FUZZ_TIME  ?= 120
FUZZ_SHORT ?= 5
EXAMPLE    ?= examples/ar1.dat
JOBS       ?= $(shell nproc)
PREFIX     ?= /usr/local

.PHONY: all build deps run test test-release test-sanitize test-fuzz fuzz fuzz-build bench \
	install clean

all: build

deps:
	@scripts/install-deps

build: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@mkdir -p out
	$(BUILD)/polydiv $(EXAMPLE) out/

test: test-release test-sanitize test-fuzz

test-release: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

test-sanitize: deps
	@cmake -S . -B $(SAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPOLYDIV_SANITIZE=ON >/dev/null
	@cmake --build $(SAN_BUILD) -j $(JOBS)
	ctest --test-dir $(SAN_BUILD) --output-on-failure -j $(JOBS)

# libFuzzer needs clang; the fuzzers alone are built, with ASan and UBSan.
fuzz-build: deps
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DPOLYDIV_FUZZ=ON -DPOLYDIV_TESTS=OFF -DPOLYDIV_BENCH=OFF >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_data_reader fuzz_parse_real fuzz_number_forms

test-fuzz: fuzz-build
	fuzz/run $(FUZZ_SHORT) $(FUZZ_BUILD)

fuzz: fuzz-build
	fuzz/run $(FUZZ_TIME) $(FUZZ_BUILD)

bench: build
	$(BUILD)/bench/polydiv_microbench
	BUILD=$(BUILD) bench/run

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(FUZZ_BUILD)
