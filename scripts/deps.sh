# Sourced by the scripts: installs the Debian packages the build needs when any is missing.
AERIVO_PACKAGES=(
    cmake ninja-build g++ ccache pkg-config clang-format
    libgtest-dev libgmock-dev libbenchmark-dev
    libsdl2-dev libsdl2-ttf-dev fonts-dejavu-core libbox2d-dev nlohmann-json3-dev libcurl4-openssl-dev libstb-dev libzip-dev
    libcpp-httplib-dev libssl-dev xvfb xauth xdotool
    clang libclang-rt-14-dev
)

aerivo_install_deps() {
    local missing=()
    for pkg in "${AERIVO_PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# ccache shared between clones: paths below the repository count as relative.
aerivo_ccache_env() {
    export CCACHE_BASEDIR="$(pwd)"
    export CCACHE_NOHASHDIR=1
    export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-10G}"
}
