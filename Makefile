# SPDX-License-Identifier: GPL-3.0-or-later
# The two commands of the README, plus the benchmarks. Each one first makes
# sure the Debian packages the build needs are installed.

BUILD    ?= build
# What building and running the program needs (make run): the compiler,
# CMake, Qt 6, ICU, libical, the Chinese font and Qt's Chinese texts.
RUN_PACKAGES := g++ cmake make pkg-config qt6-base-dev libgl-dev libxcb1-dev libicu-dev \
                libical-dev fonts-wqy-zenhei qt6-translations-l10n
# Everything: besides, the manual page (help2man), the Debian package, and
# what only the tests and benchmarks use.
PACKAGES := $(RUN_PACKAGES) help2man dpkg-dev file \
            libgtest-dev libbenchmark-dev lunar xvfb x11-utils xdotool python3-icalendar \
            poppler-utils desktop-file-utils appstream python3-ephem khal man-db locales
# Only `make fuzz` needs clang and its libFuzzer runtime.
FUZZ_PACKAGES := clang libclang-rt-14-dev
FUZZ_BUILD    ?= build-fuzz
FUZZ_SECONDS  ?= 600
FUZZ_TARGETS  ?= fuzz_read_date fuzz_read_int fuzz_roster_line fuzz_roster_file fuzz_cycle_length \
                 fuzz_diary_text
FUZZ_FLAGS    := -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all \
                 -fno-omit-frame-pointer
# apt-get runs as root: directly, through sudo, or where a fresh Debian has
# no sudo, through su (which asks for root's password).
AS_ROOT  := $(shell if [ "$$(id -u)" = 0 ]; then echo "sh -c"; \
                    elif command -v sudo >/dev/null; then echo "sudo sh -c"; \
                    else echo "su root -c"; fi)

.PHONY: deps configure build run test deb bench fuzz fuzz-build clean

# Installs the packages of PACKAGES that are missing.
deps:
	@missing=""; \
	for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  case "$(AS_ROOT)" in su*) echo "(root's password, for apt-get)";; esac; \
	  $(AS_ROOT) "apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y$$missing"; \
	fi

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DJPX_BUILD_TESTS=ON -DJPX_BUILD_BENCH=ON -DJPX_MANUAL=ON

build: configure
	cmake --build $(BUILD) -j$$(nproc)

# Only what the program needs: its packages, and in a new build folder only
# the program (no tests, benchmarks or manual page). A build folder that
# `make build` or `make test` made keeps what it holds.
run:
	@$(MAKE) --no-print-directory deps PACKAGES="$(RUN_PACKAGES)"
	[ -f $(BUILD)/CMakeCache.txt ] || cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DJPX_BUILD_TESTS=OFF -DJPX_BUILD_BENCH=OFF -DJPX_MANUAL=OFF
	cmake --build $(BUILD) -j$$(nproc)
	./$(BUILD)/app/jiepaixing

test: build
	ctest --test-dir $(BUILD) --output-on-failure

# The Debian package (CPack, dpkg-shlibdeps for the libraries), written to
# $(BUILD)/jiepaixing_<version>_<architecture>.deb.
deb: build
	cd $(BUILD) && cpack -G DEB

# Every benchmark's own output, then one table of the figures with targets.
bench: build
	bench/report.sh $(BUILD)

# Saves the main window in the fixed state of tests/shell/test_visual.cpp, drawn
# headless, as docs/screenshot.png.
.PHONY: screenshot
screenshot: build
	QT_QPA_PLATFORM=offscreen JPX_SCREENSHOT=docs/screenshot.png ./$(BUILD)/tests/test_visual screenshot

# Builds the fuzz targets in their own folder and runs each in turn for
# FUZZ_SECONDS, one job each. New inputs go to $(FUZZ_BUILD)/corpus/<target>;
# the seeds in fuzz/corpus/<target> are only read. A failing input is saved
# in $(FUZZ_BUILD)/artifacts/<target>/ and stops the run.
fuzz-build:
	@$(MAKE) --no-print-directory deps PACKAGES="$(PACKAGES) $(FUZZ_PACKAGES)"
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DJPX_FUZZ=ON -DJPX_BUILD_BENCH=OFF -DCMAKE_CXX_FLAGS="$(FUZZ_FLAGS)"
	cmake --build $(FUZZ_BUILD) -j$$(nproc) --target $(FUZZ_TARGETS)

fuzz: fuzz-build
	@set -e; for t in $(FUZZ_TARGETS); do \
	  case $$t in fuzz_roster_file) len=16384 ;; *) len=4096 ;; esac; \
	  mkdir -p $(FUZZ_BUILD)/corpus/$$t $(FUZZ_BUILD)/artifacts/$$t; \
	  echo "== $$t for $(FUZZ_SECONDS) s"; \
	  ./$(FUZZ_BUILD)/fuzz/$$t -max_total_time=$(FUZZ_SECONDS) -max_len=$$len \
	    -artifact_prefix=$(FUZZ_BUILD)/artifacts/$$t/ \
	    $(FUZZ_BUILD)/corpus/$$t fuzz/corpus/$$t; \
	done

clean:
	rm -rf $(BUILD) build-asan $(FUZZ_BUILD)
