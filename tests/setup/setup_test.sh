#!/usr/bin/env bash
# tools/setup against small package lists: which groups it picks, what it names as
# missing, and the one line it fails with. No case installs anything: the lists that miss
# packages run with --check, or as a user who can neither be root nor use sudo.
set -uo pipefail

setup=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# A list of packages that are always installed (essential ones), a package that no
# archive has, and an architecture no machine of ours enables.
cat >"$work/list" <<'EOF'
# comment lines and blank lines are skipped

[base] default
bash   # trailing comments too
dpkg
[absent]
vx-no-such-package
[foreign] architecture=s390x
coreutils
libc6:s390x
EOF
printf 'bash\n[base]\n' >"$work/orphan"
printf '[base] nightly\nbash\n' >"$work/qualifier"
printf '[base]\nbash dpkg\n' >"$work/two"

# Each case: name ^ expected exit status ^ expected stderr (one line, or empty) ^
# expected stdout (empty for none) ^ arguments.
cases=(
  "default groups installed^0^^tools/setup: the Debian packages of base are installed.^--check --list $work/list"
  "named group installed^0^^tools/setup: the Debian packages of base are installed.^--check --list $work/list base"
  "missing package named alone^1^tools/setup: missing vx-no-such-package^^--check --list $work/list base absent"
  "all: architecture then packages^1^tools/setup: missing architecture s390x and vx-no-such-package libc6:s390x^^--check --list $work/list all"
  "unknown group^1^tools/setup: no group \"nightly\" in $work/list (groups: base absent foreign, or all)^^--check --list $work/list nightly"
  "package before a group^1^tools/setup: $work/orphan:1: package \"bash\" before the first [GROUP] line^^--check --list $work/orphan"
  "unknown qualifier^1^tools/setup: $work/qualifier:1: unknown qualifier \"nightly\" of group base^^--check --list $work/qualifier"
  "two packages on a line^1^tools/setup: $work/two:2: one package a line, found \"bash dpkg\"^^--check --list $work/two"
  "unknown option^1^tools/setup: unknown option --yes; usage: tools/setup [--check] [--list FILE] [GROUP...|all]^^--yes"
)

run_case() {
  local name=$1 status=$2 stderr=$3 stdout=$4
  shift 4
  "$@" >"$work/out" 2>"$work/err"
  local actual=$?
  if [[ $actual != "$status" || $(<"$work/err") != "$stderr" || $(<"$work/out") != "$stdout" ]]; then
    echo "FAIL: $name"
    echo "  exit status $actual, expected $status"
    echo "  stderr: $(<"$work/err")"
    echo "  expected: $stderr"
    echo "  stdout: $(<"$work/out")"
    echo "  expected: $stdout"
    failures=$((failures + 1))
  fi
}

for entry in "${cases[@]}"; do
  IFS='^' read -r name status stderr stdout arguments <<<"$entry"
  read -r -a arguments <<<"$arguments"
  run_case "$name" "$status" "$stderr" "$stdout" "$setup" "${arguments[@]}"
done

# The project's own list parses, and what the default preset needs is there: the tests
# were built with it.
run_case "the project's default groups" 0 "" "tools/setup: the Debian packages of build test are installed." \
  "$setup" --check

# Installing as a user who is not root and has no sudo stops before apt-get with one line.
# As root the case runs as nobody, with a PATH that has no sudo.
message="tools/setup: cannot install vx-no-such-package: run tools/setup as root or through sudo"
if ((EUID == 0)); then
  if command -v setpriv >/dev/null; then
    mkdir "$work/bin"
    for tool in bash env dirname tr dpkg dpkg-query apt-get; do
      ln -s "$(command -v "$tool")" "$work/bin/$tool"
    done
    cp "$setup" "$work/setup"
    chmod -R a+rX "$work"
    run_case "no root, no sudo" 1 "$message" "" \
      setpriv --reuid=nobody --regid=nogroup --clear-groups \
      env -i HOME="$work" PATH="$work/bin" bash "$work/setup" --list "$work/list" base absent
  else
    echo "skipped \"no root, no sudo\": setpriv is missing"
  fi
elif ! command -v sudo >/dev/null; then
  run_case "no root, no sudo" 1 "$message" "" "$setup" --list "$work/list" base absent
fi

((failures == 0)) && echo "all cases passed"
exit $((failures > 0))
