-- Blink counter: tick is high for one clock every 2**BITS clocks.
library ieee;
use ieee.std_logic_1164.all;
use ieee.numeric_std.all;

entity blink_counter is
  generic (BITS : integer := 6);
  port (
    clk  : in  std_logic;
    rst  : in  std_logic;
    tick : out std_logic);
end entity;

architecture rtl of blink_counter is
  signal count : unsigned(BITS - 1 downto 0);
begin
  process (clk)
  begin
    if rising_edge(clk) then
      if rst = '1' then
        count <= (others => '0');
      else
        count <= count + 1;
      end if;
    end if;
  end process;

  tick <= '1' when count = 0 else '0';
end architecture;
