# The front door: `make` builds the program alone, `make run` builds both
# programs and shows the dialogue on an example, `make test` checks the
# formatting, builds and runs every test, runs clang-tidy, runs the tests once
# more under the sanitizers and each fuzzer for a few seconds, and checks the
# package (lintian among the checks) and `make install`; `make fuzz` fuzzes
# longer, `make bench` measures, `make package` builds the Debian package.
BUILD      ?= build
SAN_BUILD  ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
PKG_BUILD  ?= build-package
INSTALL_CHECK ?= build-install
FUZZ_TIME  ?= 120
FUZZ_SHORT ?= 5
EXAMPLE    ?= examples/ar1.dat
JOBS       ?= $(shell nproc)
PREFIX     ?= /usr/local

.PHONY: all build configure deps run test test-release test-sanitize test-fuzz fuzz fuzz-build \
	check-format check-tidy bench package test-package install test-install clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null

# The program alone: a user who wants to run it waits for nothing else.
build: configure
	@cmake --build $(BUILD) -j $(JOBS) --target polydiv

# Both programs, so that every command of the README works after it, then
# the example session; the user is told first what its menu waits for, as
# the menu's own text is Danish.
run: configure
	@cmake --build $(BUILD) -j $(JOBS) --target polydiv polydiv-roots
	@mkdir -p out
	@echo "The menu below waits for a key: 1 (the .PRN file and the plot), 2 (the .EKA file),"
	@echo "3 (all three) or Esc (stop). A plot stays until Enter."
	$(BUILD)/polydiv $(EXAMPLE) out/

test: check-format test-release check-tidy test-sanitize test-fuzz test-package test-install

check-format: deps
	@scripts/check-format

# clang-tidy reads the compile commands of the release build's configuration.
check-tidy: configure
	@scripts/check-tidy $(BUILD) $(JOBS)

test-release: configure
	@cmake --build $(BUILD) -j $(JOBS)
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

bench: configure
	@cmake --build $(BUILD) -j $(JOBS) --target polydiv polydiv_microbench polydiv_baseline \
		polydiv_generate_data
	$(BUILD)/bench/polydiv_microbench
	BUILD=$(BUILD) bench/run

# The package is built from a tree of its own without tests, and lands in
# $(BUILD) as polydiv_<version>_<arch>.deb.
package: deps
	@cmake -S . -B $(PKG_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DPOLYDIV_TESTS=OFF \
		-DPOLYDIV_BENCH=OFF >/dev/null
	@cmake --build $(PKG_BUILD) -j $(JOBS)
	@mkdir -p $(BUILD)
	@rm -f $(BUILD)/polydiv_*.deb
	@cd $(PKG_BUILD) && cpack -B $(abspath $(BUILD)) >/dev/null
	@rm -rf $(BUILD)/_CPack_Packages
	@ls $(BUILD)/polydiv_*.deb

test-package: package
	scripts/check-package $(BUILD)

# Everything the install rules put in place is built first, also in a tree
# where nothing else was built.
install: configure
	@cmake --build $(BUILD) -j $(JOBS) --target polydiv polydiv-roots
	cmake --install $(BUILD) --prefix $(PREFIX)

# `make install` as a new user runs it: a fresh build tree, a prefix of its own.
test-install: deps
	@rm -rf $(INSTALL_CHECK)
	@$(MAKE) --no-print-directory install BUILD=$(INSTALL_CHECK)/build \
		PREFIX=$(abspath $(INSTALL_CHECK))/prefix >/dev/null
	scripts/check-install $(abspath $(INSTALL_CHECK))/prefix

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(FUZZ_BUILD) $(PKG_BUILD) $(INSTALL_CHECK)
