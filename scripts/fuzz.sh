#!/usr/bin/env bash
# Builds the libFuzzer targets with clang-14 (ASan + UBSan, LeakSanitizer on) into build-fuzz and runs them all
# at once, each for SIMU_FUZZ_SECONDES seconds (default 60), from the seeds in
# tests/fuzz/corpus/<name>/. New inputs go to build-fuzz/corpus/<name>/, crashes to
# build-fuzz/crashes/. A target is found by its seed folder: tests/fuzz/corpus/<name> runs
# build-fuzz/tests/fuzz/fuzz_<name>.
set -euo pipefail
racine=$(cd "$(dirname "$0")/.." && pwd)
secondes=${SIMU_FUZZ_SECONDES:-60}
dossier="$racine/build-fuzz"
"$racine/scripts/deps.sh"
cmake -S "$racine" -B "$dossier" -G Ninja -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSIMU_SANITIZE=ON -DSIMU_FUZZ=ON -DSIMU_TESTS=OFF -DSIMU_BENCH=OFF -DSIMU_WERROR=ON
cmake --build "$dossier" --parallel

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p "$dossier/crashes"
pids=()
noms=()
for graines in "$racine"/tests/fuzz/corpus/*/; do
    nom=$(basename "$graines")
    mkdir -p "$dossier/corpus/$nom"
    "$dossier/tests/fuzz/fuzz_$nom" -max_total_time="$secondes" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$dossier/crashes/$nom-" \
        "$dossier/corpus/$nom" "$graines" >"$dossier/fuzz_$nom.log" 2>&1 &
    pids+=($!)
    noms+=("$nom")
done
echec=0
for i in "${!pids[@]}"; do
    if wait "${pids[$i]}"; then
        echo "fuzz_${noms[$i]}: $(grep -E '^stat::number_of_executed_units' "$dossier/fuzz_${noms[$i]}.log" || true)"
    else
        echo "fuzz_${noms[$i]} FAILED; last lines of $dossier/fuzz_${noms[$i]}.log:" >&2
        tail -n 40 "$dossier/fuzz_${noms[$i]}.log" >&2
        echec=1
    fi
done
exit "$echec"
