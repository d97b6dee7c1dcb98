# Sample script of the configurator: revolutions
