# Every outside library is the system's own package, found here once.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(OpenSSL 3 REQUIRED)
find_package(ZLIB REQUIRED)
find_package(LibXml2 REQUIRED)
find_package(CURL REQUIRED)
find_package(GTest REQUIRED)
find_package(JPEG REQUIRED)
find_package(GIF REQUIRED)

pkg_check_modules(SQLCIPHER REQUIRED IMPORTED_TARGET sqlcipher)
pkg_check_modules(JSONCPP REQUIRED IMPORTED_TARGET jsoncpp)
pkg_check_modules(PLIST REQUIRED IMPORTED_TARGET libplist-2.0)
pkg_check_modules(ICU REQUIRED IMPORTED_TARGET icu-uc icu-i18n)
pkg_check_modules(PANGOCAIRO REQUIRED IMPORTED_TARGET pangocairo cairo)
# Pixels copied 1:1 without cairo's per-operation set-up (kept pictures of grid cells).
pkg_check_modules(PIXMAN REQUIRED IMPORTED_TARGET pixman-1)

if(KXA_BENCH)
  find_package(benchmark REQUIRED)
endif()
