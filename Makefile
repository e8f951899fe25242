# The two commands of the README, plus the benchmarks. Each one first makes
# sure the Debian packages the build needs are installed.

BUILD    ?= build
PACKAGES := g++ cmake make qt6-base-dev libgl-dev libgtest-dev libbenchmark-dev \
            fonts-wqy-zenhei qt6-translations-l10n libxcb1-dev pkg-config \
            libicu-dev lunar xvfb x11-utils xdotool libical-dev python3-icalendar \
            poppler-utils desktop-file-utils appstream dpkg-dev file python3-ephem khal \
            help2man man-db locales
# Only `make fuzz` needs clang and its libFuzzer runtime.
FUZZ_PACKAGES := clang libclang-rt-14-dev
FUZZ_BUILD    ?= build-fuzz
FUZZ_SECONDS  ?= 600
FUZZ_TARGETS  ?= fuzz_read_date fuzz_read_int fuzz_roster_line fuzz_roster_file fuzz_cycle_length \
                 fuzz_diary_text
FUZZ_FLAGS    := -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all \
                 -fno-omit-frame-pointer
SUDO     := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: deps configure build run test deb bench fuzz fuzz-build clean

deps:
	@missing=""; \
	for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) apt-get update && \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y $$missing; \
	fi

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD) -j$$(nproc)

run: build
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

# Saves the main window in the fixed state of tests/test_visual.cpp, drawn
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
