// RAII owners for OpenSSL objects. Include only from .cpp files.
#pragma once

#include <memory>

#include <openssl/bn.h>
#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/kdf.h>

namespace plimsy::ossl {

// One deleter serves all the handle aliases below: the pointer's type picks the overload, and so
// the matching OpenSSL release function. unique_ptr skips the deleter for null, so a handle made
// from a failed allocation needs no special case.
struct Free {
    void operator()(EVP_MD_CTX* p) const { EVP_MD_CTX_free(p); }
    void operator()(EVP_MAC* p) const { EVP_MAC_free(p); }
    void operator()(EVP_MAC_CTX* p) const { EVP_MAC_CTX_free(p); }
    void operator()(EVP_KDF* p) const { EVP_KDF_free(p); }
    void operator()(EVP_KDF_CTX* p) const { EVP_KDF_CTX_free(p); }
    void operator()(EVP_CIPHER_CTX* p) const { EVP_CIPHER_CTX_free(p); }
    // Drops one reference, and the key is freed with its last, so a handle must be given a
    // reference of its own.
    void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
    void operator()(EVP_PKEY_CTX* p) const { EVP_PKEY_CTX_free(p); }
    void operator()(EC_GROUP* p) const { EC_GROUP_free(p); }
    void operator()(EC_POINT* p) const { EC_POINT_free(p); }
    // The clearing variant wipes the digits before the memory is released, so a secret number does
    // not linger on the heap.
    void operator()(BIGNUM* p) const { BN_clear_free(p); }
    void operator()(BN_CTX* p) const { BN_CTX_free(p); }
};

using MdCtx = std::unique_ptr<EVP_MD_CTX, Free>;
using Mac = std::unique_ptr<EVP_MAC, Free>;
using MacCtx = std::unique_ptr<EVP_MAC_CTX, Free>;
using Kdf = std::unique_ptr<EVP_KDF, Free>;
using KdfCtx = std::unique_ptr<EVP_KDF_CTX, Free>;
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, Free>;
using PKey = std::unique_ptr<EVP_PKEY, Free>;
using PKeyCtx = std::unique_ptr<EVP_PKEY_CTX, Free>;
using EcGroup = std::unique_ptr<EC_GROUP, Free>;
using EcPoint = std::unique_ptr<EC_POINT, Free>;
using BigNum = std::unique_ptr<BIGNUM, Free>;
using BnCtx = std::unique_ptr<BN_CTX, Free>;

}  // namespace plimsy::ossl
