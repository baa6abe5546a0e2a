// Leaks a cipher context or a transfer handle the way a fault of ours would, so the sanitizer
// run shows that the suppressions hide only what the libraries keep for the process's life.
//   planted_leak cipher | transfer | none
#include <curl/curl.h>
#include <openssl/evp.h>

#include <cstdio>
#include <cstring>

namespace {

// Kept out of line and out of reach: nothing points at what they made once they return.
[[gnu::noinline]] void MakeCipher(bool keep) {
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  unsigned char key[16] = {}, iv[16] = {};
  EVP_DecryptInit_ex(ctx, EVP_aes_128_cbc(), nullptr, key, iv);
  if (!keep) EVP_CIPHER_CTX_free(ctx);
}

[[gnu::noinline]] void MakeTransfer(bool keep) {
  CURL* curl = curl_easy_init();
  curl_easy_setopt(curl, CURLOPT_URL, "http://127.0.0.1:9/");
  if (!keep) curl_easy_cleanup(curl);
}

}  // namespace

int main(int argc, char** argv) {
  const char* what = argc > 1 ? argv[1] : "";
  curl_global_init(CURL_GLOBAL_DEFAULT);
  if (std::strcmp(what, "cipher") == 0) {
    MakeCipher(true);
  } else if (std::strcmp(what, "transfer") == 0) {
    MakeTransfer(true);
  } else if (std::strcmp(what, "none") == 0) {
    MakeCipher(false);
    MakeTransfer(false);
  } else {
    std::fprintf(stderr, "usage: planted_leak cipher | transfer | none\n");
    return 2;
  }
  return 0;
}
