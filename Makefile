# The two commands of the README, and the steps they share.
BUILD ?= build
CMAKE_FLAGS ?=
# Absolute, so that the program can be started from samples/ whatever BUILD names.
BUILD_DIR = $(abspath $(BUILD))

.PHONY: deps configure build run test bench fuzz clean

deps:
	@echo "== Checking the packages Vistamare needs (scripts/install-deps.sh)"
	bash scripts/install-deps.sh

configure: deps
	@echo "== Configuring the build in $(BUILD_DIR)"
	cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS)

build: configure
	@echo "== Building the program, every test and every benchmark"
	cmake --build $(BUILD_DIR)

# Only the program is built here, so a newcomer waits minutes rather than the quarter of an hour
# the tests and benchmarks take; it starts in samples/, a folder of pictures.
run: configure
	@echo "== Building the program only (target vistamare; 'make test' builds the tests)"
	cmake --build $(BUILD_DIR) --target vistamare
	@echo "== Starting Vistamare in samples/"
	cd samples && $(BUILD_DIR)/vistamare

# Every test, headless; warnings are errors here as in CI.
test: CMAKE_FLAGS += -DVISTAMARE_WERROR=ON
test: build
	@echo "== Running every test"
	bash scripts/run-tests.sh $(BUILD_DIR)

bench: build
	bash scripts/run-benchmarks.sh $(BUILD_DIR)

fuzz: deps
	bash scripts/fuzz.sh

clean:
	rm -rf $(BUILD_DIR)
