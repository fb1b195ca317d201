#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those missing. With
# nothing missing it changes nothing and needs no root: a plain user on a
# machine that has the packages runs it as it is.
set -euo pipefail
packages=(cmake ninja-build g++ qt6-base-dev libjpeg-dev libgtest-dev libgmock-dev libbenchmark-dev libsodium-dev pkg-config locales xvfb xauth dosfstools acl)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# How this user acts as root: as it is, through sudo, or not at all.
as_root=()
can_be_root=yes
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then as_root=(sudo); else can_be_root=no; fi
fi
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$can_be_root" = no ]; then
    echo "Missing packages: ${missing[*]}" >&2
    echo "Install them as root (apt-get install ${missing[*]}), then run this again." >&2
    exit 1
  fi
  echo "Installing: ${missing[*]}"
  ${as_root[@]+"${as_root[@]}"} apt-get update -qq
  ${as_root[@]+"${as_root[@]}"} env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
fi
# One comma-decimal locale, so the tests can show that numbers ignore it
# (without it those tests skip and say so).
if ! locale -a 2>/dev/null | grep -qi '^de_DE.utf8$'; then
  if [ "$can_be_root" = no ]; then
    echo "No de_DE.UTF-8 locale, and no way to make one as this user: the tests that need it skip." >&2
  elif [ -f /etc/locale.gen ]; then
    ${as_root[@]+"${as_root[@]}"} sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen
    grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | ${as_root[@]+"${as_root[@]}"} tee -a /etc/locale.gen >/dev/null
    ${as_root[@]+"${as_root[@]}"} locale-gen >/dev/null || true
  fi
fi
