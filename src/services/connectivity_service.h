#pragma once
#include <QCoro/QCoroTask>

class ConnectivityService {
public:
    static ConnectivityService& instance();
    // False when the platform reports "none" or the query fails; an empty list counts as online.
    QCoro::Task<bool> checkConnection();

private:
    ConnectivityService() = default;
};
