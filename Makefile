# The two commands of the README, and the steps they share.
BUILD ?= build
CMAKE_FLAGS ?=
# Absolute, so that the program can be started from samples/ whatever BUILD names.
BUILD_DIR = $(abspath $(BUILD))

.PHONY: deps configure build run test package bench fuzz sanitize monkey clean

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

# A Debian package of the program alone (no test is built), made by CPack in the build folder;
# "apt install" of it brings the libraries it needs.
package: configure
	@echo "== Building the program only (target vistamare)"
	cmake --build $(BUILD_DIR) --target vistamare
	@echo "== Making the Debian package in $(BUILD_DIR)"
	cd $(BUILD_DIR) && cpack -G DEB
	@echo "== Install it with: sudo apt install $$(ls $(BUILD_DIR)/vistamare_*.deb)"

bench: build
	bash scripts/run-benchmarks.sh $(BUILD_DIR)

fuzz: deps
	bash scripts/fuzz.sh

# Every test and the program built with AddressSanitizer and UndefinedBehaviorSanitizer in a
# folder of their own, then run as "make test" runs them. A full build: long, so not part of CI.
# Any report, a leak at exit included, fails the test that made it; the few leaks of the libraries
# under the program are listed, with their reasons, in scripts/lsan-suppressions.txt.
SANITIZE_DIR = $(abspath build-sanitize)
sanitize: deps
	@echo "== Building every test with the sanitizers in $(SANITIZE_DIR)"
	cmake -S . -B $(SANITIZE_DIR) -G Ninja -DVISTAMARE_WERROR=ON -DVISTAMARE_SANITIZE=ON \
	  -DVISTAMARE_BENCH=OFF
	cmake --build $(SANITIZE_DIR)
	@echo "== Running every test under the sanitizers"
	ASAN_OPTIONS=detect_leaks=1:$(ASAN_OPTIONS) \
	  LSAN_OPTIONS=suppressions=$(abspath scripts/lsan-suppressions.txt):$(LSAN_OPTIONS) \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:$(UBSAN_OPTIONS) \
	  bash scripts/run-tests.sh $(SANITIZE_DIR)

# The random user of scripts/monkey.sh for MINUTES (5) on the program of the build folder.
MINUTES ?= 5
monkey: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS)
	cmake --build $(BUILD_DIR) --target vistamare
	MONKEY_BUILD=$(BUILD_DIR) bash scripts/monkey.sh $(MINUTES)

clean:
	rm -rf $(BUILD_DIR)
