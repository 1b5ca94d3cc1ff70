#!/usr/bin/env bash
# Builds the fuzz targets with clang into build-fuzz/ and runs each named target (all of them
# by default) for SECONDS (default 60), one after another. Each starts from seeds made here:
# the shipped clips, the programs' stored layouts, the media files of the fixture generator
# (the chunk reader's are the clips and the media files' heads).
# Findings are written to build-fuzz/findings/; the exit status is non-zero if any target
# found one.
#
#   fuzz/run.sh [SECONDS] [clip_reader|chunk_reader|layout_reader|content_check|open_path|soundfont ...]
#
# open_path runs the media layer's whole open on each input with fake sinks (the fuzz build
# of the layer takes fuzz/FuzzSinkChoice.cpp as its sink choice), so it needs neither display
# nor sound server; it runs a few inputs a second, GStreamer's own parsers not being
# instrumented.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
targets=("$@")
[[ ${#targets[@]} -gt 0 ]] ||
    targets=(clip_reader chunk_reader layout_reader content_check open_path soundfont)
if ! command -v clang++ >/dev/null; then
    sudo=; [[ $(id -u) -eq 0 ]] || sudo=sudo
    $sudo apt-get install -y --no-install-recommends clang >/dev/null
fi
build=${TULVEX_FUZZ_BUILD_DIR:-build-fuzz}
cmake -S fuzz -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build"

# Seeds. An open-path input's first byte picks the extension the file is given (the order of
# kExtensions in fuzz/OpenPathFuzz.cpp), so each media seed keeps its own.
media=$build/media
bash tests/fixtures/make-media.sh "$media"
seeds=$build/seeds
mkdir -p "$seeds/layout_reader" "$seeds/content_check" "$seeds/open_path" "$seeds/chunk_reader" \
    "$seeds/soundfont"
cp multimedia_player/Unit1.layout "$seeds/layout_reader/player.layout"
cp playlist_player/Unit1.layout "$seeds/layout_reader/playlist.layout"
declare -A index=([wav]=0 [mp3]=1 [mid]=2 [rmi]=3 [avi]=4 [mpg]=5 [m1v]=5 [mov]=6 [mp4]=6
                  [wmv]=7 [wma]=8 [asf]=9)
for f in "$media"/*.*; do
    [[ -f $f && -s $f ]] || continue
    name=$(basename "$f")
    ext=${name##*.}
    head -c 65536 "$f" >"$seeds/content_check/$name"
    [[ -n ${index[$ext]:-} && $name != long.* ]] || continue
    { printf "\\x$(printf %02x "${index[$ext]}")"; head -c 262144 "$f"; } >"$seeds/open_path/$name"
done
cp "$seeds"/content_check/* "$seeds"/clip_reader/*.avi "$seeds/chunk_reader/"
# The font's presets are what is read; its megabytes of samples are skipped unread.
for font in /usr/share/sounds/sf3/default-GM.sf3 /usr/share/sounds/sf2/*.sf2; do
    [[ -r $font ]] || continue
    perl -e '
        undef $/; my $f = <STDIN>; my $out = "";
        for (my $at = 12; $at + 12 <= length $f;) {
            my ($id, $size) = unpack("a4V", substr($f, $at, 8));
            my $body = substr($f, $at + 8, $size);
            $body = "sdta" if $id eq "LIST" && substr($body, 0, 4) eq "sdta";
            $out .= $id . pack("V", length $body) . $body . (length($body) % 2 ? "\0" : "");
            print STDERR substr($body, 4) if $id eq "LIST" && substr($body, 0, 4) eq "pdta";
            $at += 8 + $size + ($size % 2);
        }
        print "RIFF" . pack("V", 4 + length $out) . "sfbk" . $out;' \
        <"$font" >"$seeds/soundfont/$(basename "$font")" 2>"$seeds/soundfont/$(basename "$font").pdta"
    break
done

declare -A options=(
    [clip_reader]="-max_len=65536"
    [chunk_reader]="-max_len=65536 -dict=fuzz/media.dict"
    [layout_reader]="-max_len=16384 -dict=fuzz/layout.dict"
    [content_check]="-max_len=65536 -dict=fuzz/media.dict"
    [soundfont]="-max_len=262144 -dict=fuzz/media.dict"
    # GStreamer keeps caches for the process's life; those are not leaks of ours.
    [open_path]="-max_len=262144 -dict=fuzz/media.dict -timeout=60 -rss_limit_mb=4096 -detect_leaks=0"
)
mkdir -p "$build/findings"
export LSAN_OPTIONS=suppressions=$PWD/fuzz/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}
status=0
for target in "${targets[@]}"; do
    [[ -n ${options[$target]:-} ]] || { echo "fuzz: no target $target" >&2; exit 2; }
    mkdir -p "$build/corpus/$target"
    echo "fuzz: $target for ${seconds}s"
    # The open path's leak check would only report what GStreamer's and Qt's threads keep.
    leaks=1; [[ $target == open_path ]] && leaks=0
    # shellcheck disable=SC2086
    ASAN_OPTIONS=detect_leaks=$leaks${ASAN_OPTIONS:+:$ASAN_OPTIONS} "$build/${target}_fuzz" -max_total_time="$seconds" ${options[$target]} \
        -artifact_prefix="$build/findings/${target}-" "$build/corpus/$target" \
        "$seeds/$target" || status=1
done
exit $status
