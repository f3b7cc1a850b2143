#include "exchange/dd3/Dd3Loader.h"

#include "exchange/GeneralLoader.h"
#include "exchange/dd3/Dd3Reader.h"

bool dd3::Load(exchange::LoadJob& job, QString* error)
{
    return exchange::ParseAndEmit<Drawing, Dd3Reader>(job, error);
}
