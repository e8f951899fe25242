# The two commands of the README, plus the benchmarks. Each one first makes
# sure the Debian packages the build needs are installed.

BUILD    ?= build
PACKAGES := g++ cmake make qt6-base-dev libgl-dev libgtest-dev libbenchmark-dev \
            fonts-wqy-zenhei qt6-translations-l10n libxcb1-dev pkg-config \
            libicu-dev lunar xvfb x11-utils libical-dev python3-icalendar \
            poppler-utils
SUDO     := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: deps configure build run test bench clean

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

bench: build
	./$(BUILD)/bench/bench_scan
	./$(BUILD)/bench/bench_roster
	@if [ -x ./$(BUILD)/bench/bench_window ]; then QT_QPA_PLATFORM=offscreen ./$(BUILD)/bench/bench_window; fi
	@if [ -x ./$(BUILD)/bench/bench_roster_ui ]; then QT_QPA_PLATFORM=offscreen ./$(BUILD)/bench/bench_roster_ui; fi

clean:
	rm -rf $(BUILD) build-asan
