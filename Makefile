# Two commands do everything on a Debian machine: `make run` and `make test`.
# Each installs what is missing (apt-get as root, or through sudo), builds into
# build/ and then starts the program or runs every test.

BUILD   ?= build
JOBS    ?= $(shell nproc 2>/dev/null || echo 2)
PROGRAM := $(BUILD)/app/cronoprazometrizador

# What building and running need, and what the tests need besides.
PKGS_BUILD := g++ make cmake ccache qt6-base-dev libgl-dev libzip-dev libexpat1-dev libxlsxwriter-dev fonts-dejavu-core fonts-liberation fonts-liberation2 qt6-translations-l10n
PKGS_BENCH := libbenchmark-dev valgrind
# The Windows program: the cross-compiler, the tools that fetch and build
# Debian's sources of Qt and the libraries, the faces and Qt's Portuguese texts
# it carries, the installer's builder; Wine and the comparison and installer
# tools for its tests.
PKGS_WINDOWS      := g++-mingw-w64-x86-64-posix mingw-w64-tools libz-mingw-w64-dev ninja-build cmake dpkg-dev xz-utils qt6-base-dev qt6-translations-l10n fonts-dejavu-core fonts-liberation fonts-liberation2 wixl
PKGS_WINDOWS_TEST := wine xvfb xauth xdotool imagemagick poppler-utils msitools unzip
PKGS_TEST  := libbenchmark-dev xvfb xauth xdotool x11-utils openbox poppler-utils cups printer-driver-cups-pdf clang libclang-rt-14-dev appstream desktop-file-utils at-spi2-core python3-pyatspi dbus-bin lintian dpkg-dev bash-completion

.PHONY: all run test test-sanitize test-sanitize-only build deps deps-test deps-bench clean windows build-windows \
        test-windows test-windows-only bench-windows

all: build

deps:
	@PKGS="$(PKGS_BUILD)" sh tools/instalar-pacotes.sh

deps-test:
	@PKGS="$(PKGS_BUILD) $(PKGS_TEST)" sh tools/instalar-pacotes.sh

deps-bench:
	@PKGS="$(PKGS_BUILD) $(PKGS_BENCH)" sh tools/instalar-pacotes.sh

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run: deps
	@$(MAKE) --no-print-directory build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ] && [ -z "$$QT_QPA_PLATFORM" ]; then \
	  echo "Não há tela gráfica (DISPLAY vazio): o programa precisa de uma."; \
	  echo "Sem tela, rode-o num servidor X virtual:  xvfb-run -a $(PROGRAM)"; \
	  exit 1; \
	fi
	$(PROGRAM)

# The suite runs twice: as built, and built with AddressSanitizer,
# UndefinedBehaviorSanitizer and LeakSanitizer (fewer random actions there).
SAN       ?= build-san
SAN_FLAGS := -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer
SAN_ENV   := ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 CRONO_ACOES=20000

# Configured again each time: the benchmark library may have come after the
# first configuration, and the test build treats warnings as errors.
# The Windows program's part needs Qt and the libraries built once for it
# (tools/windows/preparar-cache.sh, kept in ~/.cache); after that it adds about
# three minutes.
test: deps-test
	@PKGS="$(PKGS_WINDOWS) $(PKGS_WINDOWS_TEST)" sh tools/instalar-pacotes.sh
	cmake -S . -B $(BUILD) -DCRONO_WERROR=ON
	@$(MAKE) --no-print-directory build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory test-sanitize-only
	@$(MAKE) --no-print-directory test-windows-only

test-sanitize: deps-test
	@$(MAKE) --no-print-directory test-sanitize-only

test-sanitize-only:
	cmake -S . -B $(SAN) -DCMAKE_BUILD_TYPE=Debug -DCRONO_FUZZ=OFF -DCRONO_BENCH=OFF -DCRONO_WERROR=ON \
	  -DCMAKE_CXX_FLAGS="$(SAN_FLAGS)" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
	cmake --build $(SAN) -j $(JOBS)
	cd $(SAN) && $(SAN_ENV) ctest --output-on-failure -j $(JOBS) -E pacote_lintian

clean:
	rm -rf $(BUILD) $(SAN) $(WIN)

# The Windows program, portable (.zip) and as a per-user installer (.msi) of
# the same files, cross-built against a static Qt and static libraries built
# once from Debian's sources into ~/.cache (about 15 minutes the first time on
# two cores; minutes after that).
WIN     ?= build-windows
VERSION := $(shell grep -m1 -o 'project.* VERSION [0-9][0-9.]*' CMakeLists.txt | sed 's/.* //')
WIN_ZIP := cronoprazometrizador-$(VERSION)-windows-x64.zip
WIN_MSI := cronoprazometrizador-$(VERSION)-windows-x64.msi

windows:
	@PKGS="$(PKGS_WINDOWS)" sh tools/instalar-pacotes.sh
	@$(MAKE) --no-print-directory build-windows WIN_ALVOS="zip_windows msi_windows"
	mkdir -p dist
	cp $(WIN)/$(WIN_ZIP) $(WIN)/$(WIN_MSI) dist/
	@echo "dist/$(WIN_ZIP)"
	@echo "dist/$(WIN_MSI)"

# The Windows build's tests, with the Debian build beside it: the core's, the
# case file's, the command line's and the workbooks' readers under Wine; the
# Debian build's suites that start the program themselves (tst_linha,
# tst_lote, tst_condenacoes), run against the Windows console program
# (CRONO_PROGRAMA names its command line) in the same ctest run; then the
# command line and the window compared with the Debian build's.
WIN_SUITES := tst_tempo tst_tabela tst_calendario tst_plano tst_entrada_plano tst_arquivo_de_caso tst_entrada tst_planilhas
WIN_PELA_LINHA := tst_linha_windows tst_lote_windows tst_condenacoes_windows
WIN_TESTES := ^($(subst $(eval) ,|,$(strip $(WIN_SUITES) $(WIN_PELA_LINHA))))$$
test-windows:
	@PKGS="$(PKGS_BUILD) $(PKGS_WINDOWS) $(PKGS_WINDOWS_TEST)" sh tools/instalar-pacotes.sh
	@$(MAKE) --no-print-directory build
	@$(MAKE) --no-print-directory test-windows-only

# Only the program, its launcher, the installer and those suites are built:
# the rest of the tests would cost minutes of linking against the static Qt
# for nothing run. A hung Wine fails the run rather than stalling it. The
# installer is tried last, in a Wine prefix of its own. The three suites of
# the command line start the program 314 times (62, 80 and 172), each a start
# of the launcher and one of the program under Wine, about 0.9 s together
# (one wineserver kept for the run): alone, with the machine shared, 39 s,
# 65 s and 163 s; beside the others in ctest -j2, tst_condenacoes_windows is
# the longest test of the Windows part, started first: the whole ctest step
# took 3 min 55 s with the machine shared (a Qt build beside it). Nothing of
# them is cut.
test-windows-only:
	@$(MAKE) --no-print-directory build-windows WIN_ALVOS="cronoprazometrizador cronoprazometrizador_console msi_windows $(WIN_SUITES)"
	cd $(WIN) && ctest --output-on-failure -j $(JOBS) --timeout 600 -R '$(WIN_TESTES)'
	bash tests/windows/comparar_linha.sh $(abspath $(PROGRAM)) $(abspath $(WIN))/app/cronoprazometrizador.com \
	  $(abspath tools/windows/wine.sh)
	bash tests/windows/comparar_janela.sh $(abspath $(PROGRAM)) $(abspath $(WIN))/app/cronoprazometrizador.exe \
	  $(abspath tools/windows/wine.sh) $(abspath $(WIN))/fotos
	bash tests/windows/testar_msi.sh $(abspath $(PROGRAM)) $(abspath $(WIN))/$(WIN_MSI) $(abspath $(WIN))/$(WIN_ZIP) \
	  $(abspath tools/windows/wine.sh)

WIN_ALVOS ?= zip_windows
build-windows:
	prefixo=$$(nice sh tools/windows/preparar-cache.sh) && \
	cmake -S . -B $(WIN) -G Ninja -DCMAKE_TOOLCHAIN_FILE=$$prefixo/lib/cmake/Qt6/qt.toolchain.cmake \
	  -DCRONO_WINDOWS_PREFIX=$$prefixo -DCMAKE_BUILD_TYPE=MinSizeRel -DCRONO_WERROR=ON \
	  -DCRONO_FUZZ=OFF -DCRONO_BENCH=OFF -DCMAKE_CROSSCOMPILING_EMULATOR=$(abspath tools/windows/wine.sh) \
	  -DCRONO_SUITES_DO_DEBIAN=$(abspath $(BUILD)) >/dev/null
	cmake --build $(WIN) -j $(JOBS) --target $(WIN_ALVOS)

.PHONY: package
# A .deb of the program, its desktop entry, icon and metadata.
package: deps
	@PKGS="dpkg-dev" sh tools/instalar-pacotes.sh
	@$(MAKE) --no-print-directory build
	cd $(BUILD) && cpack

.PHONY: bench
bench: deps-bench
	cmake -S . -B $(BUILD)
	@$(MAKE) --no-print-directory build
	$(BUILD)/bench/bench_recalculo
	$(BUILD)/bench/bench_janela
	mkdir -p -m 700 $(BUILD)/xdg-runtime
	XDG_RUNTIME_DIR=$(abspath $(BUILD))/xdg-runtime $(BUILD)/bench/bench_partida \
	  $(PROGRAM) $(BUILD)/bench/partida_faces $(BUILD)/bench/partida_texto $(BUILD)/bench/partida_base
	$(BUILD)/bench/bench_lote
	$(BUILD)/bench/bench_planilhas

# The Windows program's start-up under Wine against a bare Qt window built the
# same way, and the size of its .exe.
bench-windows:
	@PKGS="$(PKGS_WINDOWS) $(PKGS_WINDOWS_TEST)" sh tools/instalar-pacotes.sh
	@$(MAKE) --no-print-directory build-windows WIN_ALVOS=bench_windows
	bash bench/windows/partida.sh $(abspath $(WIN)) $(abspath tools/windows/wine.sh)
