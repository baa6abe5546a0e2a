# Build settings shared by the host and the packaging tool. A packaged payload decrypts only
# with the pair it was encrypted with, so both sides take them from the same cache entries.
set(VORN_CIPHER_KEY "907%wttmoc" CACHE STRING "Key text of the payload cipher")
set(VORN_CIPHER_VECTOR "pqmzrtwvbnxs!84" CACHE STRING "Initialisation-vector text of the payload cipher")

# Only the cipher's own source (and its test, which checks a known ciphertext of the default
# pair) sees the texts.
set_property(SOURCE
    ${CMAKE_SOURCE_DIR}/src/foundation/Encrypt.cpp
    ${CMAKE_SOURCE_DIR}/tests/foundation/EncryptTest.cpp
  APPEND PROPERTY COMPILE_DEFINITIONS
  "VORN_CIPHER_KEY=\"${VORN_CIPHER_KEY}\"" "VORN_CIPHER_VECTOR=\"${VORN_CIPHER_VECTOR}\"")
