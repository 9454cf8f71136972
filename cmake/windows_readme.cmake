# Writes the zip's README.txt from its source: the version filled in, and Windows' line ends
# (CR LF), which every Windows editor shows as lines.
cmake_minimum_required(VERSION 3.22)
file(READ "${IN}" text)
string(REPLACE "@VERSION@" "${VERSION}" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE "${OUT}" "${text}")
