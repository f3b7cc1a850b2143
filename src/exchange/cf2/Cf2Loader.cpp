/*
 * Loads a CF2 die file through the shared parse-and-emit path, using Cf2Reader.
 */
#include "exchange/cf2/Cf2Loader.h"

#include "exchange/GeneralLoader.h"
#include "exchange/cf2/Cf2Reader.h"

bool cf2::Load(exchange::LoadJob& job, QString* error)
{
    return exchange::ParseAndEmit<Drawing, Cf2Reader>(job, error);
}
