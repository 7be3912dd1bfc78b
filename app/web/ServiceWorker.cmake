# Writes SITE/sw.js from TEMPLATE: the list of the page's files and a digest of the program and its
# data (cmake -DSITE=... -DTEMPLATE=... -P ServiceWorker.cmake, after each link).
set(files index.html page.js manifest.webmanifest zadarevu.js zadarevu.wasm zadarevu.data
          icons/icon-64.png icons/icon-192.png icons/icon-256.png icons/icon-512.png)
set(digest_input "")
foreach(file IN LISTS files)
  if(NOT EXISTS ${SITE}/${file})
    message(FATAL_ERROR "service worker: the page file ${SITE}/${file} is missing")
  endif()
  file(SHA256 ${SITE}/${file} sum)
  string(APPEND digest_input "${file} ${sum}\n")
endforeach()
string(SHA256 digest "${digest_input}")
string(SUBSTRING ${digest} 0 16 ZR_BUILD_DIGEST)
list(TRANSFORM files PREPEND "'")
list(TRANSFORM files APPEND "'")
list(JOIN files ", " ZR_PAGE_FILES)
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
