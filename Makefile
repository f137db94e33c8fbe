# The front door: `make` builds, `make run` shows the dialogue on an example,
# `make test` runs every test, once more under the sanitizers.
BUILD      ?= build
SAN_BUILD  ?= build-sanitize
EXAMPLE    ?= examples/ar1.dat
JOBS       ?= $(shell nproc)
PREFIX     ?= /usr/local

.PHONY: all build deps run test test-release test-sanitize install clean

all: build

deps:
	@scripts/install-deps

build: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@mkdir -p out
	$(BUILD)/polydiv $(EXAMPLE) out/

test: test-release test-sanitize

test-release: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

test-sanitize: deps
	@cmake -S . -B $(SAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPOLYDIV_SANITIZE=ON >/dev/null
	@cmake --build $(SAN_BUILD) -j $(JOBS)
	ctest --test-dir $(SAN_BUILD) --output-on-failure -j $(JOBS)

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

clean:
	rm -rf $(BUILD) $(SAN_BUILD)
