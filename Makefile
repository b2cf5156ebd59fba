# The two commands of the README: `make play` and `make test`.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BUILD := build
ASAN_BUILD := build-asan
FUZZ_BUILD := build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGETS ?= level_file data_files settings_round_trip play save_slots interpreter runner demo launcher_files level_pack
STAGE := $(BUILD)/drive-c

# What the game folder needs: the programs staged there (programs/program_table.txt) and the
# data; the tests and benchmarks are built by `make test` only.
GAME_TARGETS := $(shell awk '/^[a-z]/ && $$2 == "game" {print $$1}' programs/program_table.txt) game_data
WEB_BUILD := build-web
# make install: the programs programs/program_table.txt installs, the data and the desktop's files.
PREFIX ?= /usr/local
INSTALL_TARGETS := $(shell awk '/^[a-z]/ && $$4 != "-" {print $$1}' programs/program_table.txt) game_data zv_packaging

.PHONY: play test fuzz deps deps-game build build-game build-asan build-fuzz web web-test install deb

play: build-game
	@bash cmake/stage-game.sh $(BUILD) $(STAGE)
	@cd "$(STAGE)/Kelvane/Zorb" && ZORB_DRIVE_C="$(abspath $(STAGE))" ./zorb

test: build build-asan build-fuzz
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS) -LE nosan
	cd $(FUZZ_BUILD) && ctest --output-on-failure -j $(JOBS) -L fuzz
	$(MAKE) web-test

# Each fuzz target for FUZZ_SECONDS, one after another (FUZZ_TARGETS picks some).
fuzz: build-fuzz
	@for target in $(FUZZ_TARGETS); do \
	  echo "== $$target ($(FUZZ_SECONDS) s)"; \
	  tests/fuzz/run_fuzz.sh fuzz $(FUZZ_BUILD)/tests/fuzz/$${target}_fuzz tests/fuzz $$target $(FUZZ_SECONDS) $(FUZZ_BUILD)/fuzz-work || exit 1; \
	done

# The whole game as one page: $(WEB_BUILD)/zorb.html (and zorbsim for node).
web:
	@JOBS=$(JOBS) bash cmake/web-build.sh $(WEB_BUILD)

# The page and zorbsim for node against the native build, in node and headless chromium.
web-test: build web
	@bash tests/web/run-tests.sh $(BUILD) $(WEB_BUILD)

# The game installed under PREFIX (DESTDIR=DIR puts that tree into DIR instead).
install: deps-game
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(BUILD) -j $(JOBS) --target $(INSTALL_TARGETS)
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# The Debian package, build/package/zorbs-voyra_VERSION_ARCH.deb (installed under /usr).
deb: deps-game
	@bash cmake/install-deps.sh deb
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(BUILD) -j $(JOBS) --target $(INSTALL_TARGETS)
	cd $(BUILD) && cpack -G DEB

deps:
	@bash cmake/install-deps.sh

deps-game:
	@bash cmake/install-deps.sh game

build-game: deps-game
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(BUILD) -j $(JOBS) --target $(GAME_TARGETS)

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

build-asan: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DZV_SANITIZE=ON >/dev/null
	cmake --build $(ASAN_BUILD) -j $(JOBS)

build-fuzz: deps
	CC=clang-14 CXX=clang++-14 cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZV_FUZZ=ON >/dev/null
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
