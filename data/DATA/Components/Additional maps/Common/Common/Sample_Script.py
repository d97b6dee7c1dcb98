# Sample map script of the configurator
