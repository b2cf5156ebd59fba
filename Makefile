# The two commands of the README: `make play` and `make test`.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BUILD := build
ASAN_BUILD := build-asan
STAGE := $(BUILD)/drive-c

.PHONY: play test deps build build-asan web web-test
WEB_BUILD := build-web

play: build
	@bash cmake/stage-game.sh $(BUILD) $(STAGE)
	@cd "$(STAGE)/Kelvane/Zorb" && ZORB_DRIVE_C="$(abspath $(STAGE))" ./zorb

test: build build-asan
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS) -LE nosan
	$(MAKE) web-test

# The whole game as one page: $(WEB_BUILD)/zorb.html (and zorbsim for node).
web:
	@JOBS=$(JOBS) bash cmake/web-build.sh $(WEB_BUILD)

# The page and zorbsim for node against the native build, in node and headless chromium.
web-test: build web
	@bash tests/web/run-tests.sh $(BUILD) $(WEB_BUILD)

deps:
	@bash cmake/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

build-asan: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DZV_SANITIZE=ON >/dev/null
	cmake --build $(ASAN_BUILD) -j $(JOBS)
