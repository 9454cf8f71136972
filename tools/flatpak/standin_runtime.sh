#!/usr/bin/env bash
# standin_runtime.sh MANIFEST GAME DIR: a stand-in for the freedesktop runtime and SDK that the
# Flatpak manifest names, made from this machine's own Debian packages, so that the Flatpak
# builds and runs where Flathub can't be reached. DIR/repo gets org.freedesktop.Platform (the
# packages of the libraries the built GAME loads, SDL's drivers and libdecor's plugin with them)
# and org.freedesktop.Sdk (those and the compiler, CMake, Ninja, pkg-config and the headers the
# game builds with), both at the manifest's runtime version. Nothing is fetched.
set -euo pipefail
manifest=$1 game=$2 dir=$3

version=$(sed -n "s/^runtime-version: *['\"]\{0,1\}\([^'\"]*\)['\"]\{0,1\} *$/\1/p" "$manifest")
[ -n "$version" ] || { echo "no runtime-version in $manifest" >&2; exit 1; }
arch=$(flatpak --default-arch)

# The installed packages in the Depends closure of the given ones (Recommends left out, as
# they are when the project installs them), less those a 2D game neither builds nor runs
# with: the GPU drivers and their compilers, and the sanitizer runtimes.
closure() {
  apt-cache depends --recurse --installed --no-recommends --no-suggests --no-conflicts --no-breaks \
    --no-replaces --no-enhances "$@" 2>/dev/null | grep -v '^[ <]' | sort -u |
    grep -vE '^(libgl1-mesa-dri|libglx-mesa0|libllvm[0-9]+|libz3-[0-9]+|lib(a|hwa|l|t|ub)san[0-9]+)(:|$)' |
    grep -vE '^libgprofng[0-9]+(:|$)' || true
}

# The packages that own the libraries the game loads (through ldd).
owners() {
  for lib in "$@"; do
    # dpkg knows a file of the merged /usr under one of its two names.
    dpkg-query -S "$lib" "${lib#/usr}" "/usr${lib#/usr}" 2>/dev/null |
      sed -n '1s/^\([^:,]*\)\(:[a-z0-9]*\)\{0,1\}[:,] .*/\1/p' || true
  done
}
mapfile -t loaded < <(ldd "$game" | awk '$3 ~ /^\// {print $3} $1 ~ /^\// {print $1}')
# SDL's package depends on the drivers' libraries it opens at run time (Wayland, PulseAudio,
# ALSA, udev for the pads); libdecor's plugin draws the title bars; ldconfig makes the
# runtime linker's cache.
platform_roots=($(owners "${loaded[@]}") libsdl2-2.0-0 libdecor-0-plugin-1-cairo libc-bin)
sdk_roots=("${platform_roots[@]}" g++ make cmake ninja-build pkgconf libsdl2-dev libx11-dev libpng-dev zlib1g-dev
           bash dash coreutils sed grep findutils diffutils mawk tar gzip binutils appstream-util)

# Lays out the files of the packages in DIR/NAME/files, the runtime's /usr (/etc as its etc,
# /lib as its lib, as the merged /usr has it), without their documentation, and the runtime's
# metadata.
lay_out() {
  local name=$1 tree=$dir/$1
  shift
  rm -rf "$tree"
  mkdir -p "$tree/files"
  local packages
  mapfile -t packages < <(closure "$@")
  for p in "${packages[@]}"; do dpkg-query -L "$p" 2>/dev/null || true; done | sort -u |
    grep -vE '^/usr/share/(doc|man|info|locale|lintian|bug)/' |
    sed -nE 's,^/(usr|etc)/,\1/,p; s,^/((s?bin|lib|lib32|lib64|libx32)/),usr/\1,p' |
    while IFS= read -r path; do
      # Directories come with their files; a file of a package may be gone (a diversion, or
      # one the system removed).
      if [ -L "/$path" ] || { [ -e "/$path" ] && [ ! -d "/$path" ]; }; then echo "$path"; fi
    done >"$tree/list"
  # What the packages' triggers made, which no package lists: the MIME database and the image
  # loaders' table that AppStream's icon reading needs.
  for made in usr/share/mime usr/lib/*/gdk-pixbuf-2.0/2.10.0/loaders.cache; do
    if grep -q "^${made%/*}/" "$tree/list" && [ -e "/$made" ]; then
      find "/$made" ! -type d | cut -c2- >>"$tree/list"
    fi
  done
  sort -u -o "$tree/list" "$tree/list"
  tar -C / --no-recursion -T "$tree/list" -cf - | tar -C "$tree/files" --no-same-owner --transform 's,^usr/,,S' -xf -
  rm "$tree/list"
  # The runtime linker looks in the multiarch directories through its cache, which flatpak
  # makes at each start from this configuration.
  printf '/app/lib\ninclude /etc/ld.so.conf.d/*.conf\n' >"$tree/files/etc/ld.so.conf"
  cat >"$tree/metadata" <<EOF
[Runtime]
name=org.freedesktop.$name
runtime=org.freedesktop.Platform/$arch/$version
sdk=org.freedesktop.Sdk/$arch/$version
EOF
  echo "org.freedesktop.$name//$version: ${#packages[@]} packages, $(du -sh "$tree/files" | cut -f1)"
}

mkdir -p "$dir"
lay_out Platform "${platform_roots[@]}"
lay_out Sdk "${sdk_roots[@]}"
rm -rf "$dir/repo"
for name in Platform Sdk; do
  flatpak build-export --runtime --files=files --disable-sandbox --no-update-summary "$dir/repo" "$dir/$name" \
    "$version" >/dev/null
done
flatpak build-update-repo "$dir/repo" >/dev/null
rm -rf "$dir/Platform" "$dir/Sdk"
