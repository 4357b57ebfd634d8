# Writes OUT/service-worker.js from SOURCE with the build's digest in place of @BUILD@: the digest of every
# file the page caches, so that any change of the game gives the cache a new name.
set(digests "")
foreach(file clawline.js clawline.wasm clawline.data index.html manifest.webmanifest icon.svg icon-192.png icon-512.png)
  file(SHA256 "${OUT}/${file}" digest)
  string(APPEND digests "${digest}")
endforeach()
string(SHA256 build "${digests}")
string(SUBSTRING "${build}" 0 16 BUILD)
configure_file("${SOURCE}" "${OUT}/service-worker.js" @ONLY)
