#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those missing. With
# nothing missing it changes nothing and needs no root: a plain user on a
# machine that has the packages runs it as it is. It never stops for the
# comma-decimal locale: where it cannot make one, the tests that need it
# skip and say so.
set -euo pipefail
packages=(cmake ninja-build g++ python3 qt6-base-dev libjpeg-dev libgtest-dev libgmock-dev libbenchmark-dev libsodium-dev pkg-config locales xvfb xauth dosfstools acl)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# How this user acts as root without being asked for anything: as it is,
# or through sudo where sudo lets it without a password (a user who is not
# a sudoer, or CI with no terminal, is refused at once); else not at all.
as_root=()
can_be_root=yes
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1 && sudo -n true >/dev/null 2>&1; then as_root=(sudo -n); else can_be_root=no; fi
fi
run_as_root() { ${as_root[@]+"${as_root[@]}"} "$@"; }
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$can_be_root" = no ]; then
    echo "Missing packages: ${missing[*]}" >&2
    echo "Install them as root (apt-get install ${missing[*]}), then run this again." >&2
    exit 1
  fi
  echo "Installing: ${missing[*]}"
  run_as_root apt-get update -qq
  run_as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
fi
# One comma-decimal locale, so the tests can show that numbers ignore it.
has_locale() { locale -a 2>/dev/null | grep -qi '^de_DE.utf8$'; }
make_locale() {
  [ "$can_be_root" = yes ] && [ -f /etc/locale.gen ] || return 1
  run_as_root sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen || return 1
  if ! grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen; then
    echo 'de_DE.UTF-8 UTF-8' | run_as_root tee -a /etc/locale.gen >/dev/null || return 1
  fi
  run_as_root locale-gen >/dev/null || return 1
  has_locale
}
if ! has_locale && ! make_locale; then
  echo "No de_DE.UTF-8 locale, and none could be made as this user: the tests that need it skip, and say so." >&2
fi
exit 0
