# The two commands of the README, and the steps they share.
BUILD ?= build
CMAKE_FLAGS ?=

.PHONY: deps configure build run test bench fuzz clean

deps:
	bash scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD)

# Starts Vistamare in samples/, so the first thing a newcomer sees is a folder of pictures.
run: build
	cd samples && ../$(BUILD)/vistamare

# Every test, headless; warnings are errors here as in CI.
test: CMAKE_FLAGS += -DVISTAMARE_WERROR=ON
test: build
	bash scripts/run-tests.sh $(BUILD)

bench: build
	bash scripts/run-benchmarks.sh $(BUILD)

fuzz: deps
	bash scripts/fuzz.sh

clean:
	rm -rf $(BUILD)
