#!/bin/sh
# example_workflow_test.sh LINUX_BUILD WINDOWS_BUILD
# The example workflow run once with the Linux programs and once with the
# Windows programs under Wine: every file it writes, the programs' consoles
# (console/*.txt) included, must be the same byte for byte.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
source=$(cd "$here/../.." && pwd)
linux=$1 windows=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# One small script a program, as the workflow takes a program's path.
mkdir "$scratch/bin"
for program in pairup:pairtools glostab:glostab keysort:nodup nodup:nodup umlswap3:umlswap; do
  name=${program%%:*} folder=${program#*:}
  printf '#!/bin/sh\nexec sh "%s" "%s" "%s" "$@"\n' "$source/cmake/wine-run" "$windows/wine" \
    "$windows/$folder/$name.exe" >"$scratch/bin/$name"
  chmod +x "$scratch/bin/$name"
done

run_workflow() {  # FOLDER_OF_A_PROGRAM_EACH OUTPUT
  PAIRUP=$1/pairup GLOSTAB=$1/glostab KEYSORT=$1/keysort NODUP=$1/nodup UMLSWAP3=$1/umlswap3 \
    sh "$source/examples/run_workflow.sh" "$source/examples" "$2" >"$2.log" 2>&1 || {
    echo "the workflow failed:" >&2
    cat "$2.log" >&2
    exit 1
  }
}
mkdir "$scratch/linux-bin"
for program in pairup:pairtools glostab:glostab keysort:nodup nodup:nodup umlswap3:umlswap; do
  ln -s "$linux/${program#*:}/${program%%:*}" "$scratch/linux-bin/${program%%:*}"
done
run_workflow "$scratch/linux-bin" "$scratch/linux"
run_workflow "$scratch/bin" "$scratch/windows"

# The summary names its folders; everything else must match.
sed "s|$scratch/linux|OUT|g" "$scratch/linux.log" >"$scratch/linux.summary"
sed "s|$scratch/windows|OUT|g" "$scratch/windows.log" >"$scratch/windows.summary"
diff "$scratch/linux.summary" "$scratch/windows.summary"
files=$(cd "$scratch/linux" && find . -type f | sort)
[ "$files" = "$(cd "$scratch/windows" && find . -type f | sort)" ] || {
  echo "the workflows wrote other files" >&2
  exit 1
}
for file in $files; do
  cmp "$scratch/linux/$file" "$scratch/windows/$file"
done
echo "the example workflow wrote the same $(echo "$files" | wc -l) files on Windows as on Linux"
